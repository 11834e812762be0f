/*
 * Lays out the check settings as rows of caption, control, unit and remark, and hands their
 * contents on as typed, without parsing them. The panel starts from the texts it is given; a
 * change by the user emits Edited, after which Texts returns the current state and ShowProblems
 * can put refusals beside the boxes. Boxes and remarks are stored by the numeric value of their
 * CheckSetting, so the constructor has to add all rows before the other methods are used.
 */
#include "check_settings_panel.h"

#include "check_dialog.h"

#include "number_format.h"
#include "recommended_words.h"
#include "vocabulary.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocumentFragment>

#include <algorithm>

namespace pitwell::check {
namespace {

// The member of the texts each numeric setting is typed into.
QString files::CheckSettingsTexts::*TextOf(CheckSetting setting)
{
    // A pointer to member lets filling a box and reading it back share one mapping, so a text
    // returns to the member it came from.
    switch (setting) {
    case CheckSetting::WellOffset: return &files::CheckSettingsTexts::wellOffset;
    case CheckSetting::ExcavationDepth: return &files::CheckSettingsTexts::excavationDepth;
    case CheckSetting::LevelBelowBottom: break;
    }
    return &files::CheckSettingsTexts::levelBelowBottom;
}

// What an empty box stands for, shown in it; D has no default.
QString DefaultShown(CheckSetting setting)
{
    // Serves as placeholder only: an empty box still hands on an empty text, not the default shown
    // in it.
    switch (setting) {
    case CheckSetting::WellOffset: return vocabulary::NumberText(0, vocabulary::kAllDigits);
    case CheckSetting::ExcavationDepth: break;
    case CheckSetting::LevelBelowBottom:
        return vocabulary::NumberText(kDefaultLevelBelowBottom, vocabulary::kAllDigits);
    }
    return {};
}

// Also the order of the combo box's items. The box is set by the enumerator's value and read back
// as an index into this array, so the entries must follow the enumerators' values from zero.
constexpr Arrangement kArrangements[] = {Arrangement::CornersFirst, Arrangement::Even};

QLabel* RichLabel(const QString& markup)
{
    auto* label = new QLabel(markup);
    label->setTextFormat(Qt::RichText);
    return label;
}

// The remark beside a box, in markup: a hint in the window's text colour,
// a refusal in the colour of 不满足. A screen reader hears it as the box's
// description.
void SetRemark(QLabel* remark, QWidget* control, const QString& markup, bool refused)
{
    remark->setText(markup);
    QPalette palette = remark->palette();
    // The colour is set for hints too, otherwise a box once refused would keep the refusal's
    // colour after its hint returns.
    palette.setColor(QPalette::WindowText, refused ? VerdictColour(Verdict::NotSatisfied)
                                                   : QGuiApplication::palette().color(QPalette::WindowText));
    remark->setPalette(palette);
    // The markup is reduced to plain text, so that no tags are read aloud.
    control->setAccessibleDescription(QTextDocumentFragment::fromHtml(markup).toPlainText());
}

// Hints are plain text shown in a rich text label; unescaped, a character such as < would be taken
// for the start of a tag.
QString HintMarkup(const char* hint)
{
    return vocabulary::MarkupEscaped(QString::fromUtf8(hint));
}

QLabel* RemarkLabel()
{
    auto* remark = new QLabel;
    remark->setObjectName(QStringLiteral("Remark"));
    remark->setTextFormat(Qt::RichText);
    return remark;
}

}  // namespace

CheckSettingsPanel::CheckSettingsPanel(const files::CheckSettingsTexts& texts, QWidget* parent)
    : QWidget(parent), texts_(texts)
{
    setObjectName(QStringLiteral("CheckSettings"));
    // Must be installed before any row is added, since the row methods fetch it through layout().
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    // The remarks take the spare width, leaving captions, boxes and units at their own size.
    grid->setColumnStretch(3, 1);
    AddSettingRow(CheckSetting::WellOffset, 0);
    AddArrangementRow(1);
    AddSettingRow(CheckSetting::ExcavationDepth, 2);
    AddSettingRow(CheckSetting::LevelBelowBottom, 3);
}

void CheckSettingsPanel::AddSettingRow(CheckSetting setting, int row)
{
    const vocabulary::CheckSettingName& name = vocabulary::CheckSettingNameOf(setting);
    const auto index = static_cast<std::size_t>(setting);
    auto* box = new QLineEdit(texts_.*TextOf(setting));
    box->setObjectName(QString::fromLatin1(CheckSettingName(setting)));
    box->setPlaceholderText(DefaultShown(setting));
    box->setAccessibleName(QString::fromUtf8(name.caption) + u' ' + vocabulary::PlainSymbol(name.symbol));
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    // As the window's boxes: a longer text would be handed to the design and
    // then refuse its save.
    box->setMaxLength(static_cast<int>(files::kMaxInputTextLength));
    // Stored before the remark is set and before Texts or Controls can ask for the box.
    boxes_[index] = box;
    auto* caption = RichLabel(QString::fromUtf8(name.caption) + u' ' + vocabulary::SymbolMarkup(name.symbol));
    caption->setBuddy(box);
    remarks_[index] = RemarkLabel();
    SetRemark(remarks_[index], box, HintMarkup(name.hint), false);
    // The cast holds because the constructor installs a grid. Adding the widgets to it also gives
    // them the panel as parent, which then owns them.
    auto* layout = static_cast<QGridLayout*>(this->layout());
    layout->addWidget(caption, row, 0);
    layout->addWidget(box, row, 1);
    layout->addWidget(new QLabel(QString::fromUtf8(name.unit)), row, 2);
    layout->addWidget(remarks_[index], row, 3);
    // textEdited reports typing only, not setText, so filling a box from code does not count as a
    // change by the user.
    connect(box, &QLineEdit::textEdited, this, &CheckSettingsPanel::Edited);
}

void CheckSettingsPanel::AddArrangementRow(int row)
{
    arrangement_ = new QComboBox;
    arrangement_->setObjectName(QStringLiteral("arrangement"));
    for (const Arrangement arrangement : kArrangements)
        arrangement_->addItem(vocabulary::ArrangementCaption(arrangement));
    // An empty or unknown name falls back to CornersFirst; Texts applies the same fallback when it
    // compares.
    const Arrangement chosen =
        ArrangementFromName(texts_.arrangement.toStdString()).value_or(Arrangement::CornersFirst);
    arrangement_->setCurrentIndex(static_cast<int>(chosen));
    arrangement_->setAccessibleName(vocabulary::ArrangementSettingCaption());
    auto* caption = new QLabel(vocabulary::ArrangementSettingCaption());
    caption->setBuddy(arrangement_);
    auto* hint = RemarkLabel();
    // This hint is not kept in remarks_, because ShowProblems covers only the numeric settings and
    // never replaces it.
    SetRemark(hint, arrangement_, vocabulary::MarkupEscaped(vocabulary::ArrangementSettingHint()), false);
    auto* layout = static_cast<QGridLayout*>(this->layout());
    layout->addWidget(caption, row, 0);
    layout->addWidget(arrangement_, row, 1);
    layout->addWidget(hint, row, 3);
    // Emitted only when the user picks an item, even the current one again; setting the index from
    // code stays silent.
    connect(arrangement_, &QComboBox::activated, this, &CheckSettingsPanel::Edited);
}

files::CheckSettingsTexts CheckSettingsPanel::Texts() const
{
    // Starting from a copy carries along the members without a control here, such as the wells
    // placed by hand, as texts_ holds them.
    files::CheckSettingsTexts texts = texts_;
    for (const vocabulary::CheckSettingName& name : vocabulary::kCheckSettingNames)
        texts.*TextOf(name.setting) = Box(name.setting)->text();
    // The index is -1 when nothing is selected; it is raised to 0 so that the array is not read
    // out of bounds.
    const Arrangement chosen = kArrangements[std::max(arrangement_->currentIndex(), 0)];
    // The design's own text stays while it names the same arrangement (an
    // empty one is the default and stays unwritten).
    if (ArrangementFromName(texts_.arrangement.toStdString()).value_or(Arrangement::CornersFirst) != chosen)
        texts.arrangement = QString::fromLatin1(ArrangementName(chosen));
    return texts;
}

void CheckSettingsPanel::ShowProblems(const std::vector<SettingProblem>& problems)
{
    // Goes through every numeric setting, not just the refused ones, so that a corrected box gets
    // its hint back. An empty list therefore clears all refusals.
    for (const vocabulary::CheckSettingName& name : vocabulary::kCheckSettingNames) {
        QString sentence;
        // Should a setting have several problems, the last one in the list is shown.
        for (const SettingProblem& problem : problems) {
            if (problem.Setting == name.setting)
                sentence = vocabulary::SettingProblemSentence(problem, vocabulary::TextForm::Markup);
        }
        const auto index = static_cast<std::size_t>(name.setting);
        SetRemark(remarks_[index], boxes_[index], sentence.isEmpty() ? HintMarkup(name.hint) : sentence,
                  !sentence.isEmpty());
    }
}

// Follows the rows from top to bottom, so it must change with them. The panel keeps ownership of
// the controls.
std::vector<QWidget*> CheckSettingsPanel::Controls() const
{
    return {Box(CheckSetting::WellOffset), arrangement_, Box(CheckSetting::ExcavationDepth),
            Box(CheckSetting::LevelBelowBottom)};
}

}  // namespace pitwell::check
