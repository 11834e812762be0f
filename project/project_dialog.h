// 工程信息…: the dialog in which the engineer names the project, its place,
// client and designer, who calculates, checks and approves, and the date
// of the calculation, for the sheet's header.
#pragma once

#include "design_file.h"

#include <QString>

#include <optional>

class QWidget;

namespace pitwell::project {

// Shows the dialog over `parent` with `current` in its boxes and waits for
// the answer: the information as edited after 确定, nullopt after 取消.
// `defaultName`, the design file's base name or empty, is named greyed in
// an empty 工程名称 box, as the sheet falls back to it. Members of the
// project that this version does not know come back unchanged.
std::optional<files::ProjectInfo> EditProjectInfo(QWidget* parent, const files::ProjectInfo& current,
                                                  const QString& defaultName);

}  // namespace pitwell::project
