// 工程信息…: the project's information of the design the window holds. It
// is kept with the design, not in a box: opening a file loads it, saving
// writes it, and the sheet's header shows it. The dialog is the project
// module's. The check's settings are kept alike; their dialog is the
// check's.
#include "form1.h"
#include "project_dialog.h"

#include <QAction>

namespace pitwell::ui {

void Form1::CreateProjectAction()
{
    // Not tied to a calculation: always offered.
    AddAction(QStringLiteral("工程信息…"), QKeySequence(), &Form1::ProjectAction_Triggered);
}

// 取消 leaves the design as it was.
void Form1::ProjectAction_Triggered()
{
    if (const std::optional<files::ProjectInfo> edited =
            project::EditProjectInfo(this, project_, ProjectName()))
        project_ = *edited;
}

// The calculation the results show, with the project's information and
// the check's settings as they are now: the sheet's header may be filled in,
// and the settings changed in the check, after the calculation.
files::Design Form1::SheetDesign() const
{
    files::Design design = *calculated_;
    design.project = project_;
    design.check = checkSettings_;
    return design;
}

void Form1::SetCheckSettings(const files::CheckSettingsTexts& settings)
{
    checkSettings_ = settings;
}

}  // namespace pitwell::ui
