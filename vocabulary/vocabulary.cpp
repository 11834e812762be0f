/*
 * Gives a design's quantities, well types and symbols their words by looking them up in the
 * header's constant tables. A quantity's place in its enum decides the table: inputs come first,
 * then the quantities computed on the way, then the results from kFirstResult on. The lookups
 * index by that place without a bounds check, so each function tests the range before it picks a
 * table. Symbols are kept in one notation, which PlainSymbol and SymbolMarkup turn into plain text
 * or rich text.
 */
#include "vocabulary.h"

#include <QFileInfo>

namespace pitwell::vocabulary {

QString Caption(Quantity quantity)
{
    if (IsInput(quantity))
        return QString::fromUtf8(InputNameOf(quantity).caption);
    if (static_cast<std::size_t>(quantity) >= detail::kFirstResult)
        return QString::fromUtf8(ResultNameOf(quantity).caption);
    return {};
}

QString WellTypeKey(WellType type)
{
    return QString::fromLatin1(WellTypeNameOf(type).key);
}

std::optional<WellType> WellTypeFromKey(const QString& key)
{
    // The match is exact and case-sensitive; an empty or unknown key matches no entry and gives
    // nullopt.
    for (const WellTypeName& name : kWellTypeNames) {
        if (key == QLatin1String(name.key))
            return name.type;
    }
    return std::nullopt;
}

QString Caption(WellType type)
{
    return QString::fromUtf8(WellTypeNameOf(type).name);
}

namespace {

bool IsComputed(Quantity quantity)
{
    return !IsInput(quantity) && static_cast<std::size_t>(quantity) < detail::kFirstResult;
}

QString TermOf(Quantity quantity)
{
    if (IsInput(quantity))
        return QString::fromUtf8(InputNameOf(quantity).term);
    if (IsComputed(quantity))
        return QString::fromUtf8(ComputedNameOf(quantity).term);
    // Only results are left here, which ResultNameOf needs: it subtracts kFirstResult from the
    // quantity's place, and an earlier quantity would index outside its table.
    return QString::fromUtf8(ResultNameOf(quantity).term);
}

// "term（caption）" where the two differ.
QString Bracketed(const QString& term, const QString& caption)
{
    return caption.isEmpty() || caption == term ? term : QStringLiteral("%1（%2）").arg(term, caption);
}

bool IsLatinLetter(QChar c)
{
    // Latin letters only, where QChar::isLetter would also accept Greek and Chinese ones: a sign
    // such as Δ therefore stays upright in SymbolMarkup.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsLatinLetterOrDigit(QChar c)
{
    return IsLatinLetter(c) || (c >= u'0' && c <= u'9');
}

}  // namespace

QString PaperTerm(Quantity quantity)
{
    return Bracketed(TermOf(quantity), Caption(quantity));
}

QString PaperTerm(WellType type)
{
    return Bracketed(QString::fromUtf8(WellTypeNameOf(type).term), Caption(type));
}

QString AquiferWords(WellType type)
{
    return QString::fromUtf8(WellTypeNameOf(type).aquifer);
}

QString MessageName(Quantity quantity)
{
    // The symbol is needed beside the term: p_1 and p_2 share one term and differ only by it.
    if (IsComputed(quantity))
        return QStringLiteral("%1 %2").arg(TermOf(quantity), PlainSymbol(SymbolOf(quantity)));
    return Caption(quantity);
}

const char* SymbolOf(Quantity quantity)
{
    if (IsInput(quantity))
        return InputNameOf(quantity).symbol;
    if (IsComputed(quantity))
        return ComputedNameOf(quantity).symbol;
    return ResultNameOf(quantity).symbol;
}

QString PlainSymbol(std::string_view notation)
{
    // The size is passed along because a string_view need not end in a null character.
    const QString text = QString::fromUtf8(notation.data(), static_cast<qsizetype>(notation.size()));
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool digitFollows = i + 1 < text.size() && text[i + 1].isDigit();
        if (!(text[i] == u'_' && digitFollows))
            plain += text[i];
    }
    return plain;
}

QString SymbolMarkup(std::string_view notation)
{
    const QString text = QString::fromUtf8(notation.data(), static_cast<qsizetype>(notation.size()));
    QString markup;
    qsizetype i = 0;
    while (i < text.size()) {
        // Starting one past i makes every pass advance, whatever the character. For "l_s", the run
        // "l" ends at 1, then the '_' takes "s" and ends at 3, the text's end.
        qsizetype end = i + 1;
        if (text[i] == u'_') {
            while (end < text.size() && IsLatinLetterOrDigit(text[end]))
                ++end;
            markup += QStringLiteral("<sub>%1</sub>").arg(text.mid(i + 1, end - i - 1));
        } else if (IsLatinLetter(text[i])) {
            while (end < text.size() && IsLatinLetter(text[end]))
                ++end;
            markup += QStringLiteral("<i>%1</i>").arg(text.mid(i, end - i));
        } else {
            markup += MarkupEscaped(text.mid(i, 1));
        }
        i = end;
    }
    return markup;
}

QString SymbolMarkup(Quantity quantity)
{
    return SymbolMarkup(SymbolOf(quantity));
}

QString MarkupEscaped(const QString& text)
{
    QString escaped = text;
    // The ampersand must go first: replaced later, it would also change the ampersands that the
    // other two replacements put in.
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return escaped;
}

QStringList SongFonts()
{
    return {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("NSimSun"),
            QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW")};
}

QStringList WindowFonts()
{
    return SongFonts() << QStringLiteral("Noto Sans Mono CJK SC");
}

std::optional<SheetFormat> SheetFormatOf(const QString& path)
{
    // Only what follows the last dot counts, so "a.pdf.docx" is a Docx; a name without a dot has
    // an empty suffix and gives nullopt.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return SheetFormat::Pdf;
    if (suffix == QLatin1String("odt"))
        return SheetFormat::Odt;
    if (suffix == QLatin1String("docx"))
        return SheetFormat::Docx;
    return std::nullopt;
}

}  // namespace pitwell::vocabulary
