/*
 * Checks only what follows the last dot: with pdf accepted and added, a.PDF stays and v1.2 becomes
 * v1.2.pdf.
 */
#include "save_name.h"

#include <QFileInfo>

namespace pitwell::files {

QString SaveName(const QString& chosen, const QStringList& suffixes, const QString& added)
{
    if (suffixes.contains(QFileInfo(chosen).suffix(), Qt::CaseInsensitive))
        return chosen;
    return chosen.endsWith(QLatin1Char('.')) ? chosen + added : chosen + QLatin1Char('.') + added;
}

}  // namespace pitwell::files
