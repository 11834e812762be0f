// The name a file is saved under after a save dialog.
#pragma once

#include <QString>
#include <QStringList>

namespace pitwell::files {

// `chosen` as the dialog gave it when its suffix is one of `suffixes` (in
// any case), else with ".`added`" after it (after a trailing dot, only the
// suffix). The dialog adds the suffix itself to a name without a dot, before
// it asks about replacing a file; a name with a dot (一号坑v1.2) gets it only
// here, and the caller asks when that name is taken.
[[nodiscard]] QString SaveName(const QString& chosen, const QStringList& suffixes, const QString& added);

}  // namespace pitwell::files
