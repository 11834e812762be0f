#include "project_dialog.h"

#include "vocabulary.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace pitwell::project {
namespace {

constexpr std::size_t kFieldCount = vocabulary::kProjectFieldNames.size();
// Wide enough for a long project name at a glance; the boxes grow with
// the dialog.
constexpr int kMinimumBoxWidth = 320;

QString Caption(std::size_t field)
{
    return QString::fromUtf8(vocabulary::kProjectFieldNames[field].caption);
}

// The name and date boxes say what an empty box means on the sheet.
QString Placeholder(std::size_t field, const QString& defaultName)
{
    const QString key = QLatin1String(vocabulary::kProjectFieldNames[field].key);
    if (key == QLatin1String("name"))
        return defaultName.isEmpty() ? QString() : QStringLiteral("留空则为文件名“%1”").arg(defaultName);
    if (key == QLatin1String("date"))
        return QStringLiteral("留空则为导出日期");
    return {};
}

// A box's text without the half of a character pair that its length limit
// cut off: an emoji typed at the limit leaves its first half behind.
QString WholeCharacters(QString text)
{
    if (!text.isEmpty() && text.back().isHighSurrogate())
        text.chop(1);
    return text;
}

}  // namespace

std::optional<files::ProjectInfo> EditProjectInfo(QWidget* parent, const files::ProjectInfo& current,
                                                  const QString& defaultName)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ProjectDialog"));
    dialog.setWindowTitle(QStringLiteral("工程信息"));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    std::array<QLineEdit*, kFieldCount> boxes{};
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        auto* box = new QLineEdit(current.*files::kProjectFields[i]);
        box->setObjectName(QLatin1String(vocabulary::kProjectFieldNames[i].key));
        box->setMaxLength(static_cast<int>(files::kMaxInputTextLength));
        box->setPlaceholderText(Placeholder(i, defaultName));
        box->setMinimumWidth(kMinimumBoxWidth);
        box->setCursorPosition(0);
        // The label made by addRow is the box's buddy, which gives the box
        // its accessible name.
        form->addRow(Caption(i) + QStringLiteral("："), box);
        boxes[i] = box;
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    boxes.front()->setFocus();

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    files::ProjectInfo edited = current;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        edited.*files::kProjectFields[i] = WholeCharacters(boxes[i]->text());
    return edited;
}

}  // namespace pitwell::project
