#include "sheet_target.h"

#include "file_io.h"

namespace pitwell::sheet {

// A name is no test: links, bind mounts and a second drive letter give one
// file many. The file's identity is, and a sheet name that does not exist
// yet cannot be the design.
std::optional<files::FileError> SheetTargetProblem(const QString& sheetPath, const QString& designPath)
{
    if (designPath.isEmpty() || !files::IsSameFile(sheetPath, designPath))
        return std::nullopt;
    return files::FileError{files::FileTask::ExportSheet, files::FileProblem::IsTheDesign, sheetPath, {}, {}};
}

}  // namespace pitwell::sheet
