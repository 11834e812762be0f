// The text of a PDF as a reader finds it, by pdftotext (poppler-utils),
// where that is installed; the tests that need it skip without it.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace pitwell::test_support {

inline QString PdfToTextProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

inline bool CanReadPdfText()
{
    return !PdfToTextProgram().isEmpty();
}

// The text of the PDF at `path`, in reading order; empty where pdftotext
// is not installed. A run that does not finish fails the test.
inline QString PdfText(const QString& path)
{
    const QString program = PdfToTextProgram();
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, {path, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000)) << "pdftotext did not finish on " << path.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace pitwell::test_support
