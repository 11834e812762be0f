// A sentence of the vocabulary's, written once for both forms: its words as
// they stand, its symbols set as symbols in markup and plain in plain text.
// Private to the vocabulary's sources.
#pragma once

#include "check_words.h"
#include "number_format.h"
#include "vocabulary.h"

#include <QString>

#include <cstddef>
#include <string_view>

namespace pitwell::vocabulary {

class Sentence {
public:
    explicit Sentence(TextForm form) : form_(form) {}

    Sentence& Words(const QString& words)
    {
        text_ += form_ == TextForm::Markup ? MarkupEscaped(words) : words;
        return *this;
    }
    Sentence& Symbol(std::string_view notation)
    {
        text_ += form_ == TextForm::Markup ? SymbolMarkup(notation) : PlainSymbol(notation);
        return *this;
    }
    Sentence& Symbol(Quantity quantity) { return Symbol(SymbolOf(quantity)); }
    // "抽水影响深度 H0 = 20.4 m": the term on paper, the symbol, the value
    // to six significant digits and the unit.
    Sentence& Stated(Quantity quantity, double value)
    {
        Words(PaperTerm(quantity) + u' ').Symbol(quantity);
        return Value(value, UnitOf(quantity));
    }
    // " = 20.4 m"; a ratio or a factor without a unit.
    Sentence& Value(double value, const char* unit) { return Equals(value, QString::fromUtf8(unit)); }
    // " = 6 m", six significant digits.
    Sentence& Equals(double value, const QString& unit = QStringLiteral("m"))
    {
        return Words(QStringLiteral(" = ") + (unit.isEmpty() ? NumberText(value, kStepPrecision)
                                                             : MeasureText(value, kStepPrecision, unit)));
    }
    QString Text() const { return text_; }

private:
    static const char* UnitOf(Quantity quantity)
    {
        if (IsInput(quantity))
            return InputNameOf(quantity).unit;
        if (static_cast<std::size_t>(quantity) >= static_cast<std::size_t>(Quantity::TotalInflow))
            return ResultNameOf(quantity).unit;
        return ComputedNameOf(quantity).unit;
    }

    TextForm form_;
    QString text_;
};

}  // namespace pitwell::vocabulary
