/*
 * Turns a Document into the bytes of a Word file: a zip package of XML parts and PNG pictures,
 * made in memory. DocxBytes writes the body first, because that pass also draws the figures and
 * fills the list of pictures from which the relationships and the image entries are made. Each
 * part comes from a function of its own that returns nothing on failure, and one failure leaves
 * the whole result empty. The parts refer to each other by plain strings, so style ids,
 * relationship ids and part names must be spelled alike wherever they occur.
 */
#include "sheet_docx.h"

#include "sheet_style.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <zip.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace pitwell::sheet {
namespace {

using namespace doc;

// Word is stricter than the schema's own wording in one respect that
// matters here: the children of a properties element (w:rPr, w:pPr,
// w:sectPr, w:tblPr...) must come in the order ECMA-376 lists them, or
// Word calls the file unreadable. Every writer below keeps that order.

const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
// For the attributes that point to another part, r:id and r:embed. Their values are ids from the
// document's relationships.
const QString kR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kWp = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
const QString kA = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
const QString kPic = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
const QString kRelationshipsNs =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kOfficeRelationship =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");

// Twentieths of a point, Word's unit of length.
int Twips(double points)
{
    // 10.5 points are 210 twips. Rounding rather than cutting keeps a length that falls just under
    // a whole number from losing a unit.
    return static_cast<int>(std::lround(points * 20));
}
// English Metric Units, DrawingML's unit of length.
qint64 Emu(double points)
{
    // A figure 440 points wide is 5588000 units wide.
    return std::llround(points * 12700);
}

using style::PointsOfMm;
using style::TextWidthPoints;

// The text of an XML part written with QXmlStreamWriter, which only says
// at the end whether all of it was written.
class Part {
public:
    // The second argument marks the XML as standalone, as is usual for the parts of an Office
    // package.
    Part() : xml_(&bytes_) { xml_.writeStartDocument(QStringLiteral("1.0"), true); }
    QXmlStreamWriter& Xml() { return xml_; }
    // Call it last, once the part's elements are written. The writer remembers an earlier failure,
    // so this one check covers the whole part.
    std::optional<QByteArray> Finish()
    {
        xml_.writeEndDocument();
        if (xml_.hasError())
            return std::nullopt;
        return bytes_;
    }

private:
    // Stands before xml_ because members are built in this order and the writer is given its
    // address.
    QByteArray bytes_;
    QXmlStreamWriter xml_;
};

// Shorthands for WordprocessingML's elements in the w: namespace.
void Start(QXmlStreamWriter& xml, const char* name)
{
    xml.writeStartElement(kW, QLatin1String(name));
}
void Val(QXmlStreamWriter& xml, const char* name, const QString& value)
{
    // The writer leaves an empty element's tag open until something other than an attribute is
    // written, so the attributes must follow at once.
    xml.writeEmptyElement(kW, QLatin1String(name));
    xml.writeAttribute(kW, QStringLiteral("val"), value);
}
void Val(QXmlStreamWriter& xml, const char* name, int value)
{
    Val(xml, name, QString::number(value));
}
void On(QXmlStreamWriter& xml, const char* name)
{
    // A switch such as w:b counts as on when it has no value. The same call serves for elements
    // that are empty by nature, such as w:tab and w:br.
    xml.writeEmptyElement(kW, QLatin1String(name));
}
void Attribute(QXmlStreamWriter& xml, const char* name, const QString& value)
{
    xml.writeAttribute(kW, QLatin1String(name), value);
}
void Attribute(QXmlStreamWriter& xml, const char* name, qint64 value)
{
    Attribute(xml, name, QString::number(value));
}

// Characters XML 1.0 cannot carry are left out; a tab and a line break
// become Word's own.
void WriteText(QXmlStreamWriter& xml, const QString& text)
{
    // Gathers characters so that a stretch of text makes one w:t and not one for each character.
    // `a`, a tab and `b` give a w:t, a w:tab and a second w:t.
    QString pending;
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        Start(xml, "t");
        // Without this Word drops the spaces at the ends of a w:t, and a run may well begin or end
        // with one where the form changes. The xml prefix is built into XML and needs no
        // declaration.
        xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml.writeCharacters(std::exchange(pending, QString()));
        xml.writeEndElement();
    };
    // A character outside the basic plane comes as two QChars; both pass the test below and stay
    // next to each other. A carriage return is dropped, so a Windows line end gives a single
    // break.
    for (const QChar c : text) {
        if (c == u'\t' || c == u'\n') {
            flush();
            On(xml, c == u'\t' ? "tab" : "br");
        } else if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) {
            pending += c;
        }
    }
    flush();
}

// ---- styles ----

// rFonts: Latin in the serif face, Chinese in `eastAsia`. Word and WPS on
// a Chinese system know the Chinese faces by their Chinese names.
void WriteFonts(QXmlStreamWriter& xml, const style::Face& eastAsia)
{
    // Word chooses among these slots character by character, so a run that mixes Latin and Chinese
    // need not be split by face.
    const QString latin = style::LatinFace().wordName;
    xml.writeEmptyElement(kW, QStringLiteral("rFonts"));
    Attribute(xml, "ascii", latin);
    Attribute(xml, "hAnsi", latin);
    Attribute(xml, "eastAsia", eastAsia.wordName);
    Attribute(xml, "cs", latin);
}

void WriteSize(QXmlStreamWriter& xml, double points)
{
    // Word counts type sizes in half points: 10.5 points are written as 21. szCs is the same size
    // for complex scripts.
    const int halfPoints = static_cast<int>(std::lround(points * 2));
    Val(xml, "sz", halfPoints);
    Val(xml, "szCs", halfPoints);
}

// A paragraph style: its look, from the sheet's style, and what only Word
// has: its id and name, a default alignment, an outline level for the
// navigation pane.
struct StyleSpec {
    // What a paragraph's pStyle refers to. It must match what StyleId returns, or the name that
    // the tables, figures and footer write out themselves.
    const char* id;
    // Word knows its built-in styles by these names, such as `heading 1` and `caption`, so their
    // spelling matters. The others are free text, and are read as UTF-8.
    const char* name;
    style::ParagraphLook look;
    // Null leaves the alignment to Normal, which is justified.
    const char* align = nullptr;
    // 0 is the top level and -1 means none. WriteStyle also takes a level as the sign of a
    // heading, and then keeps its lines together and gives it a priority in the style list.
    int outlineLevel = -1;
    bool keepNext = false;    // a heading or a caption stays with what follows
    bool singleLine = false;  // cells, pictures and the footer: no extra line space
};

// Only the style's points, for the paragraphs that are none of the model's.
constexpr style::ParagraphLook Sized(double points, double space = 0)
{
    return {points, false, false, space, space};
}

// Body text has no entry here, because it is the Normal style that StylesPart writes itself and
// that these are based on. A new style in the model needs an entry here and a case in StyleId.
const StyleSpec kStyles[] = {
    {"Title", "Title", style::LookOf(Style::Title), "center", -1, true},
    {"Heading1", "heading 1", style::LookOf(Style::Heading1), nullptr, 0, true},
    {"Heading2", "heading 2", style::LookOf(Style::Heading2), nullptr, 1, true},
    {"Formula", "公式", style::LookOf(Style::Formula)},
    {"Caption", "caption", style::LookOf(Style::Caption), "center", -1, true},
    {"Note", "表注", style::LookOf(Style::Note)},
    {"TableText", "表格文字", Sized(style::TableTextPoints(false)), nullptr, -1, false, true},
    {"TableSmall", "表格小字", Sized(style::TableTextPoints(true)), nullptr, -1, false, true},
    {"Figure", "图", Sized(style::kBodyPoints, style::kFigureSpacePoints), "center", -1, false, true},
    {"Footer", "footer", Sized(style::kFooterTextPoints), nullptr, -1, false, true},
};

void WriteSpacing(QXmlStreamWriter& xml, const style::ParagraphLook& look, bool singleLine)
{
    xml.writeEmptyElement(kW, QStringLiteral("spacing"));
    Attribute(xml, "before", Twips(look.above));
    Attribute(xml, "after", Twips(look.below));
    // With the rule `auto`, `line` counts in 240ths of a line, so 240 is single spacing. When it
    // is left out, the style inherits the 288 of the document defaults.
    if (singleLine) {
        Attribute(xml, "line", 240);
        Attribute(xml, "lineRule", QStringLiteral("auto"));
    }
}

void WriteStyle(QXmlStreamWriter& xml, const StyleSpec& spec)
{
    Start(xml, "style");
    Attribute(xml, "type", QStringLiteral("paragraph"));
    Attribute(xml, "styleId", QLatin1String(spec.id));
    // From here to qFormat the elements stand in the schema's order: name, basedOn, next,
    // uiPriority, qFormat.
    Val(xml, "name", QString::fromUtf8(spec.name));
    Val(xml, "basedOn", QStringLiteral("Normal"));
    // Pressing Enter after a heading or a caption goes on in body text.
    Val(xml, "next", QStringLiteral("Normal"));
    if (spec.outlineLevel >= 0)
        Val(xml, "uiPriority", 9);
    On(xml, "qFormat");

    // The order to keep here is keepNext, keepLines, spacing, ind, jc, outlineLvl. A new property
    // has to go into its place in that order, not at the end.
    Start(xml, "pPr");
    if (spec.keepNext)
        On(xml, "keepNext");
    // A heading long enough to wrap is not divided between two pages.
    if (spec.outlineLevel >= 0)
        On(xml, "keepLines");
    WriteSpacing(xml, spec.look, spec.singleLine);
    if (spec.look.indent > 0) {
        xml.writeEmptyElement(kW, QStringLiteral("ind"));
        Attribute(xml, "left", Twips(spec.look.indent));
    }
    if (spec.align != nullptr)
        Val(xml, "jc", QLatin1String(spec.align));
    if (spec.outlineLevel >= 0)
        Val(xml, "outlineLvl", spec.outlineLevel);
    xml.writeEndElement();

    Start(xml, "rPr");
    // Only what differs from the defaults is written. Without this the style keeps the Song face
    // for its Chinese text.
    if (spec.look.hei)
        WriteFonts(xml, style::HeiFace());
    if (spec.look.bold) {
        On(xml, "b");
        On(xml, "bCs");
    }
    // A size equal to the body's is inherited, so a change of the body size in the document
    // defaults reaches these styles too.
    if (spec.look.points != style::kBodyPoints)
        WriteSize(xml, spec.look.points);
    xml.writeEndElement();
    xml.writeEndElement();
}

// The look is built in three layers: document defaults for faces, size and line spacing, then
// Normal for body text, then the styles of kStyles with their differences.
std::optional<QByteArray> StylesPart()
{
    Part part;
    QXmlStreamWriter& xml = part.Xml();
    // Declared before the root element is opened, so that the prefix lands on it. Otherwise the
    // writer would make up a prefix of its own for the namespace.
    xml.writeNamespace(kW, QStringLiteral("w"));
    Start(xml, "styles");

    Start(xml, "docDefaults");
    Start(xml, "rPrDefault");
    Start(xml, "rPr");
    WriteFonts(xml, style::SongFace());
    WriteSize(xml, style::kBodyPoints);
    xml.writeEmptyElement(kW, QStringLiteral("lang"));
    Attribute(xml, "val", QStringLiteral("en-US"));
    Attribute(xml, "eastAsia", QStringLiteral("zh-CN"));
    Attribute(xml, "bidi", QStringLiteral("ar-SA"));
    xml.writeEndElement();
    xml.writeEndElement();
    Start(xml, "pPrDefault");
    Start(xml, "pPr");
    xml.writeEmptyElement(kW, QStringLiteral("spacing"));
    Attribute(xml, "after", 0);
    // 1.2 x 240 = 288.
    Attribute(xml, "line", 288);  // 1.2 lines, as the PDF's text
    Attribute(xml, "lineRule", QStringLiteral("auto"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();

    Start(xml, "style");
    Attribute(xml, "type", QStringLiteral("paragraph"));
    // Paragraphs that name no style get this one; WriteParagraph counts on it when it leaves out
    // pStyle for body text.
    Attribute(xml, "default", 1);
    Attribute(xml, "styleId", QStringLiteral("Normal"));
    Val(xml, "name", QStringLiteral("Normal"));
    On(xml, "qFormat");
    Start(xml, "pPr");
    On(xml, "widowControl");
    // Passing false writes no line height, so the 1.2 lines from the defaults hold for body text.
    WriteSpacing(xml, style::LookOf(Style::Body), false);
    Val(xml, "jc", QStringLiteral("both"));
    xml.writeEndElement();
    xml.writeEndElement();

    for (const StyleSpec& spec : kStyles)
        WriteStyle(xml, spec);
    xml.writeEndElement();
    return part.Finish();
}

// ---- fonts and settings ----

// What Word's font table says of a face beside its names.
struct FontSpec {
    style::Face face;
    QString charset;  // 86: GB2312
    QString family;
    QString pitch;
};

std::optional<QByteArray> FontTablePart()
{
    // Charset, family and pitch help Word choose a substitute on a machine that lacks the face.
    const FontSpec fonts[] = {
        {style::LatinFace(), QStringLiteral("00"), QStringLiteral("roman"), QStringLiteral("variable")},
        {style::SongFace(), QStringLiteral("86"), QStringLiteral("auto"), QStringLiteral("variable")},
        {style::HeiFace(), QStringLiteral("86"), QStringLiteral("modern"), QStringLiteral("fixed")},
    };
    Part part;
    QXmlStreamWriter& xml = part.Xml();
    xml.writeNamespace(kW, QStringLiteral("w"));
    Start(xml, "fonts");
    for (const FontSpec& font : fonts) {
        Start(xml, "font");
        Attribute(xml, "name", font.face.wordName);
        // A second name by which the face can be found. An empty one is left out rather than
        // written as an empty value.
        if (!font.face.wordAltName.isEmpty())
            Val(xml, "altName", font.face.wordAltName);
        Val(xml, "charset", font.charset);
        Val(xml, "family", font.family);
        Val(xml, "pitch", font.pitch);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    return part.Finish();
}

std::optional<QByteArray> SettingsPart()
{
    Part part;
    QXmlStreamWriter& xml = part.Xml();
    xml.writeNamespace(kW, QStringLiteral("w"));
    // The children follow the schema's order: zoom, defaultTabStop, characterSpacingControl,
    // compat.
    Start(xml, "settings");
    xml.writeEmptyElement(kW, QStringLiteral("zoom"));
    Attribute(xml, "percent", 100);
    Val(xml, "defaultTabStop", Twips(2 * style::kBodyPoints));  // two Chinese characters
    // Chinese punctuation set close, as Chinese Word documents are.
    Val(xml, "characterSpacingControl", QStringLiteral("compressPunctuation"));
    // Without this setting Word would open the file in compatibility mode, with an older version's
    // layout.
    Start(xml, "compat");
    xml.writeEmptyElement(kW, QStringLiteral("compatSetting"));
    Attribute(xml, "name", QStringLiteral("compatibilityMode"));
    Attribute(xml, "uri", QStringLiteral("http://schemas.microsoft.com/office/word"));
    Attribute(xml, "val", 15);  // Word 2013's layout, not a compatibility mode
    xml.writeEndElement();
    xml.writeEndElement();
    return part.Finish();
}

// ---- the footer ----

void WriteField(QXmlStreamWriter& xml, const QString& instruction)
{
    // A simple field holds its instruction in an attribute and its last known result as a run
    // inside it. Word puts the real number in place of that run.
    Start(xml, "fldSimple");
    Attribute(xml, "instr", QStringLiteral(" %1 ").arg(instruction));
    Start(xml, "r");
    WriteText(xml, QStringLiteral("1"));  // shown until the field is updated
    xml.writeEndElement();
    xml.writeEndElement();
}

void WriteTextRun(QXmlStreamWriter& xml, const QString& text)
{
    // A run without properties takes its whole look from the paragraph's style.
    Start(xml, "r");
    WriteText(xml, text);
    xml.writeEndElement();
}

// The program that made the sheet at the left, the page numbers in the
// middle, as the PDF's: the style's text, with Word's fields for the page
// and the count of pages in place of %1 and %2.
std::optional<QByteArray> FooterPart(const QString& creator)
{
    Part part;
    QXmlStreamWriter& xml = part.Xml();
    xml.writeNamespace(kW, QStringLiteral("w"));
    xml.writeNamespace(kR, QStringLiteral("r"));
    Start(xml, "ftr");
    Start(xml, "p");
    Start(xml, "pPr");
    Val(xml, "pStyle", QStringLiteral("Footer"));
    // A centred tab stop at half the text width. The tab character after the creator moves the
    // page numbers there, whatever the length of the creator's name.
    Start(xml, "tabs");
    xml.writeEmptyElement(kW, QStringLiteral("tab"));
    Attribute(xml, "val", QStringLiteral("center"));
    Attribute(xml, "pos", Twips(TextWidthPoints() / 2));
    xml.writeEndElement();
    // Overrides the justified alignment that the Footer style inherits from Normal.
    Val(xml, "jc", QStringLiteral("left"));
    xml.writeEndElement();
    QString text = creator + QLatin1Char('\t');
    const QString pages = style::FooterPages();
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // A percent sign counts as a placeholder only before 1 or 2. Any other one, and one at the
        // very end, stays text.
        const bool field =
            pages[i] == u'%' && i + 1 < pages.size() && (pages[i + 1] == u'1' || pages[i + 1] == u'2');
        if (!field) {
            text += pages[i];
            continue;
        }
        // The text gathered so far goes out before the field, to keep the order. A text `%1 / %2`
        // gives the creator with its tab, the PAGE field, a run with the slash, and the NUMPAGES
        // field.
        WriteTextRun(xml, std::exchange(text, QString()));
        WriteField(xml, pages[i + 1] == u'1' ? QStringLiteral("PAGE") : QStringLiteral("NUMPAGES"));
        // Passes over the digit; the loop's own step then goes on to what follows it.
        ++i;
    }
    if (!text.isEmpty())
        WriteTextRun(xml, text);
    xml.writeEndElement();
    xml.writeEndElement();
    return part.Finish();
}

// ---- the document ----

// A figure as a PNG picture, and where it goes.
struct Picture {
    // The path is relative to the folder of document.xml. The relationship uses it as it is, and
    // the zip entry puts `word/` in front.
    QString part;  // media/plan.png
    // The id that ties the r:embed of the drawing to the relationship that leads to the file.
    QString relationship;
    QByteArray png;
};

std::optional<QByteArray> Png(const Figure& figure)
{
    // No picture means no file: the failure goes up through BodyWriter to DocxBytes, rather than
    // leaving a gap where the figure should stand.
    const std::optional<QImage> image = style::FigurePicture(figure);
    if (!image)
        return std::nullopt;
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image->save(&buffer, "PNG"))
        return std::nullopt;
    return png;
}

QString Jc(Align align)
{
    switch (align) {
    case Align::Left: return QStringLiteral("left");
    case Align::Centre: return QStringLiteral("center");
    case Align::Right: return QStringLiteral("right");
    case Align::Justify: return QStringLiteral("both");
    }
    // Reached only with a value outside the enum. As the switch has no default label, a compiler
    // can warn when an enumerator is added without a case.
    return QStringLiteral("left");
}

QString StyleId(Style style)
{
    switch (style) {
    case Style::Title: return QStringLiteral("Title");
    case Style::Heading1: return QStringLiteral("Heading1");
    case Style::Heading2: return QStringLiteral("Heading2");
    // WriteParagraph knows this name and writes no pStyle for it.
    case Style::Body: return QStringLiteral("Normal");
    case Style::Formula: return QStringLiteral("Formula");
    case Style::Caption: return QStringLiteral("Caption");
    case Style::Note: return QStringLiteral("Note");
    }
    return QStringLiteral("Normal");
}

// `bold` is the final word on weight: the caller has already joined the run's own flag with that
// of a header row, and run.bold is not read here.
void WriteRun(QXmlStreamWriter& xml, const Run& run, bool bold)
{
    Start(xml, "r");
    if (bold || run.italic || run.script != Script::Normal) {
        // The order is b, bCs, i, iCs, vertAlign. A plain run gets no rPr at all and follows its
        // style.
        Start(xml, "rPr");
        if (bold) {
            On(xml, "b");
            On(xml, "bCs");
        }
        if (run.italic) {
            On(xml, "i");
            On(xml, "iCs");
        }
        // vertAlign both moves the text and makes it smaller, so no size is written for it.
        if (run.script != Script::Normal)
            Val(xml, "vertAlign",
                run.script == Script::Subscript ? QStringLiteral("subscript")
                                                : QStringLiteral("superscript"));
        xml.writeEndElement();
    }
    WriteText(xml, run.text);
    xml.writeEndElement();
}

void WriteParagraph(QXmlStreamWriter& xml, const QString& style, bool keepNext, Align align, const Runs& runs,
                    bool bold = false)
{
    Start(xml, "p");
    Start(xml, "pPr");
    if (style != QLatin1String("Normal"))
        Val(xml, "pStyle", style);
    if (keepNext)
        On(xml, "keepNext");
    // Written for each paragraph, so its `align` wins over the alignment of its style. A Title
    // left at the default, Left, stands at the left although the style centres it.
    Val(xml, "jc", Jc(align));
    xml.writeEndElement();
    for (const Run& run : runs)
        WriteRun(xml, run, bold || run.bold);
    xml.writeEndElement();
}

void WriteBorders(QXmlStreamWriter& xml, bool ruled)
{
    Start(xml, "tblBorders");
    // The order of the sides is the schema's as well. insideH and insideV are the lines between
    // the cells.
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
        xml.writeEmptyElement(kW, QLatin1String(side));
        if (ruled) {
            Attribute(xml, "val", QStringLiteral("single"));
            Attribute(xml, "sz", 4);  // eighths of a point: a half-point line
            Attribute(xml, "space", 0);
            Attribute(xml, "color", QStringLiteral("000000"));
        } else {
            Attribute(xml, "val", QStringLiteral("nil"));
        }
    }
    xml.writeEndElement();
}

// A table across the text width, its columns in the model's shares. Each
// row stays whole on a page; the header rows repeat on each page the table
// runs onto. `keepRows`: rows whose paragraphs keep with the next.
void WriteTable(QXmlStreamWriter& xml, const Table& table, bool keepLastRow)
{
    const int width = Twips(TextWidthPoints());
    std::vector<int> columns;
    // Each width is rounded on its own, so the sum may miss the table's width by a twip or so.
    // Shares of 0.25, 0.25 and 0.5 of 9355 twips give 2339, 2339 and 4678, which is 9356.
    for (const double share : table.columnWidths)
        columns.push_back(static_cast<int>(std::lround(share * width)));
    Start(xml, "tbl");
    Start(xml, "tblPr");
    xml.writeEmptyElement(kW, QStringLiteral("tblW"));
    Attribute(xml, "w", width);
    Attribute(xml, "type", QStringLiteral("dxa"));
    Val(xml, "jc", QStringLiteral("center"));
    WriteBorders(xml, table.ruled);
    // Fixed layout makes Word keep to these widths. Otherwise it would move the columns to suit
    // their contents.
    xml.writeEmptyElement(kW, QStringLiteral("tblLayout"));
    Attribute(xml, "type", QStringLiteral("fixed"));
    // A little air above and below the text of each cell, 1.5 mm beside it.
    Start(xml, "tblCellMar");
    // In twips: 85 is 4.25 points, about 1.5 mm, and 30 is 1.5 points. The order of the sides
    // matters here too.
    for (const auto& [side, margin] :
         {std::pair("top", 30), std::pair("left", 85), std::pair("bottom", 30), std::pair("right", 85)}) {
        xml.writeEmptyElement(kW, QLatin1String(side));
        Attribute(xml, "w", margin);
        Attribute(xml, "type", QStringLiteral("dxa"));
    }
    xml.writeEndElement();
    xml.writeEmptyElement(kW, QStringLiteral("tblLook"));
    // Switches off the special formats a table style could give to first rows or columns. The
    // header's bold is set on its runs instead.
    Attribute(xml, "val", QStringLiteral("0000"));
    xml.writeEndElement();

    // The grid is what the cells' spans are counted in, so it has one entry for each of the
    // model's columns.
    Start(xml, "tblGrid");
    for (const int column : columns) {
        xml.writeEmptyElement(kW, QStringLiteral("gridCol"));
        Attribute(xml, "w", column);
    }
    xml.writeEndElement();

    const QString style = table.small ? QStringLiteral("TableSmall") : QStringLiteral("TableText");
    const int rows = static_cast<int>(table.rows.size());
    for (int row = 0; row < rows; ++row) {
        const bool header = row < table.headerRows;
        // All rows but the last keep with the row below, so a table that fits on one page is not
        // divided. The last row joins what follows only if the caller asks for it.
        const bool keep = row + 1 < rows || keepLastRow;
        Start(xml, "tr");
        Start(xml, "trPr");
        On(xml, "cantSplit");
        // Word repeats header rows only when they run from the first row down, which counting from
        // the top ensures.
        if (header)
            On(xml, "tblHeader");
        xml.writeEndElement();
        std::size_t column = 0;
        for (const Cell& cell : table.rows[static_cast<std::size_t>(row)]) {
            // A span of 0 or less counts as 1. That keeps the conversion to an unsigned type from
            // wrapping, and makes each cell move on by at least one column.
            const std::size_t span = static_cast<std::size_t>(std::max(cell.span, 1));
            int cellWidth = 0;
            // Adds up the columns the cell covers: with columns of 1000, 2000 and 3000, a second
            // cell that spans two is 5000 wide. The second test stops at the last column when a
            // row's spans run past it.
            for (std::size_t spanned = column; spanned < column + span && spanned < columns.size(); ++spanned)
                cellWidth += columns[spanned];
            Start(xml, "tc");
            Start(xml, "tcPr");
            xml.writeEmptyElement(kW, QStringLiteral("tcW"));
            Attribute(xml, "w", cellWidth);
            Attribute(xml, "type", QStringLiteral("dxa"));
            if (span > 1)
                Val(xml, "gridSpan", QString::number(span));
            Val(xml, "vAlign", QStringLiteral("center"));
            xml.writeEndElement();
            // Word demands a paragraph in each cell, and a cell without runs still gets an empty
            // one here.
            WriteParagraph(xml, style, keep, cell.align, cell.runs, header);
            xml.writeEndElement();
            column += span;
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void WriteDrawing(QXmlStreamWriter& xml, const Figure& figure, const Picture& picture, int id)
{
    // Shown at its size, or narrowed to the text width with its proportions.
    const double scale = std::min(1.0, TextWidthPoints() / figure.points.width());
    // Both sides take the same factor: in a text width of 450 points, a figure of 600 by 200 gets
    // 0.75 and becomes 450 by 150. The size is written twice below, for the frame and for the
    // picture in it, and the two must agree.
    const QString cx = QString::number(Emu(figure.points.width() * scale));
    const QString cy = QString::number(Emu(figure.points.height() * scale));
    const QString name = QStringLiteral("%1.png").arg(figure.name);

    Start(xml, "r");
    Start(xml, "drawing");
    // An inline drawing sits in the line like a character, so the paragraph's centring and its
    // keepNext act on it.
    xml.writeStartElement(kWp, QStringLiteral("inline"));
    // DrawingML's attributes belong to no namespace, unlike those of WordprocessingML. They are
    // therefore written directly and not through Attribute.
    for (const char* distance : {"distT", "distB", "distL", "distR"})
        xml.writeAttribute(QLatin1String(distance), QStringLiteral("0"));
    xml.writeEmptyElement(kWp, QStringLiteral("extent"));
    xml.writeAttribute(QStringLiteral("cx"), cx);
    xml.writeAttribute(QStringLiteral("cy"), cy);
    xml.writeEmptyElement(kWp, QStringLiteral("effectExtent"));
    for (const char* side : {"l", "t", "r", "b"})
        xml.writeAttribute(QLatin1String(side), QStringLiteral("0"));
    xml.writeEmptyElement(kWp, QStringLiteral("docPr"));
    // Has to differ from drawing to drawing within the document; WriteFigure passes the picture's
    // running number.
    xml.writeAttribute(QStringLiteral("id"), QString::number(id));
    xml.writeAttribute(QStringLiteral("name"), figure.name);
    xml.writeStartElement(kWp, QStringLiteral("cNvGraphicFramePr"));
    // Keeps the proportions when someone drags the picture's corner in Word.
    xml.writeEmptyElement(kA, QStringLiteral("graphicFrameLocks"));
    xml.writeAttribute(QStringLiteral("noChangeAspect"), QStringLiteral("1"));
    xml.writeEndElement();

    xml.writeStartElement(kA, QStringLiteral("graphic"));
    xml.writeStartElement(kA, QStringLiteral("graphicData"));
    // Says what kind of content graphicData holds. It has to be the picture namespace for the pic
    // element inside to be understood.
    xml.writeAttribute(QStringLiteral("uri"), kPic);
    xml.writeStartElement(kPic, QStringLiteral("pic"));
    xml.writeStartElement(kPic, QStringLiteral("nvPicPr"));
    xml.writeEmptyElement(kPic, QStringLiteral("cNvPr"));
    xml.writeAttribute(QStringLiteral("id"), QString::number(id));
    xml.writeAttribute(QStringLiteral("name"), name);
    xml.writeEmptyElement(kPic, QStringLiteral("cNvPicPr"));
    xml.writeEndElement();
    xml.writeStartElement(kPic, QStringLiteral("blipFill"));
    xml.writeEmptyElement(kA, QStringLiteral("blip"));
    // The image is not in the XML. This id leads through the document's relationships to the PNG
    // file.
    xml.writeAttribute(kR, QStringLiteral("embed"), picture.relationship);
    // Stretches the image over the whole frame, whatever its number of pixels.
    xml.writeStartElement(kA, QStringLiteral("stretch"));
    xml.writeEmptyElement(kA, QStringLiteral("fillRect"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(kPic, QStringLiteral("spPr"));
    xml.writeStartElement(kA, QStringLiteral("xfrm"));
    xml.writeEmptyElement(kA, QStringLiteral("off"));
    xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
    xml.writeEmptyElement(kA, QStringLiteral("ext"));
    xml.writeAttribute(QStringLiteral("cx"), cx);
    xml.writeAttribute(QStringLiteral("cy"), cy);
    xml.writeEndElement();
    // The frame is a plain rectangle. The empty list says that its shape has no adjustments.
    xml.writeStartElement(kA, QStringLiteral("prstGeom"));
    xml.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
    xml.writeEmptyElement(kA, QStringLiteral("avLst"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();  // pic
    xml.writeEndElement();  // graphicData
    xml.writeEndElement();  // graphic
    xml.writeEndElement();  // inline
    xml.writeEndElement();  // drawing
    xml.writeEndElement();  // r
}

// Writes the body of the document, collecting the pictures it embeds.
class BodyWriter {
public:
    // Keeps references only, so the writer and the list must outlive this object.
    BodyWriter(QXmlStreamWriter& xml, std::vector<Picture>& pictures) : xml_(xml), pictures_(pictures) {}

    bool Write(const Document& document)
    {
        // The groups of all sections are put in one list, so that a caption at the end of a
        // section can still see the first block of the next.
        std::vector<const Group*> groups;
        for (const Section& section : document.sections) {
            for (const Group& group : section.groups)
                groups.push_back(&group);
        }
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const Block* following = nullptr;
            // Empty groups are passed over. At the end of the document `following` stays null, and
            // a last caption has nothing to hold to.
            for (std::size_t j = i + 1; j < groups.size() && following == nullptr; ++j)
                following = groups[j]->blocks.empty() ? nullptr : &groups[j]->blocks.front();
            // Fails only when a figure cannot be made into a picture. The body is then half
            // written, and DocumentPart throws it away.
            if (!WriteGroup(*groups[i], following))
                return false;
        }
        // A table may not end the document: Word wants a paragraph last.
        if (afterTable_)
            WriteSpacer(false);
        return true;
    }

private:
    // Every paragraph of a group but the last keeps with the next, so
    // Word moves the whole group to the next page rather than split it. A
    // caption that ends its group still keeps with the table or figure
    // that `following` (the next group's first block) is; one under its
    // figure does not hold the next group.
    bool WriteGroup(const Group& group, const Block* following)
    {
        const std::size_t count = group.blocks.size();
        for (std::size_t i = 0; i < count; ++i) {
            const bool last = i + 1 == count;
            // Applies to a caption alone in its group when the next group opens with a table. A
            // paragraph there does not count, so ordinary text is not tied to the caption.
            const bool headsWhatFollows = IsCaption(group.blocks[i]) && following != nullptr &&
                                          !std::holds_alternative<Paragraph>(*following);
            // Of three blocks the first two keep with the next and the third does not, which
            // leaves a page break possible after the group.
            if (!WriteBlock(group.blocks[i], !last || headsWhatFollows))
                return false;
        }
        return true;
    }

    static bool IsCaption(const Block& block)
    {
        const auto* paragraph = std::get_if<Paragraph>(&block);
        return paragraph != nullptr && paragraph->style == Style::Caption;
    }
    bool WriteBlock(const Block& block, bool keepNext)
    {
        if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
            WriteParagraph(xml_, StyleId(paragraph->style), keepNext, paragraph->align, paragraph->runs);
            afterTable_ = false;
            return true;
        }
        if (const auto* table = std::get_if<Table>(&block)) {
            // Two tables in a row would run together into one.
            if (afterTable_)
                WriteSpacer(true);
            // The table has no keepNext of its own in Word; the flag is passed on to the
            // paragraphs of its last row.
            WriteTable(xml_, *table, keepNext);
            afterTable_ = true;
            return true;
        }
        // Figure is the one alternative left. A fourth kind of Block would make std::get throw
        // here until it gets a branch of its own.
        return WriteFigure(std::get<Figure>(block), keepNext);
    }

    bool WriteFigure(const Figure& figure, bool keepNext)
    {
        std::optional<QByteArray> png = Png(figure);
        if (!png)
            return false;
        // Taken before the picture joins the list, so the first is 1. The number goes into the
        // file's name, the relationship id and the drawing's id, and keeps them apart even when
        // two figures share a name: plan-1.png and plan-2.png.
        const int number = static_cast<int>(pictures_.size()) + 1;
        pictures_.push_back({QStringLiteral("media/%1-%2.png").arg(SafeName(figure.name)).arg(number),
                             QStringLiteral("rIdImage%1").arg(number), std::move(*png)});
        Start(xml_, "p");
        Start(xml_, "pPr");
        Val(xml_, "pStyle", QStringLiteral("Figure"));
        if (keepNext)
            On(xml_, "keepNext");
        Val(xml_, "jc", QStringLiteral("center"));
        xml_.writeEndElement();
        // The reference to the last picture is used up within this call. A later push_back may
        // move the list's elements.
        WriteDrawing(xml_, figure, pictures_.back(), number);
        xml_.writeEndElement();
        afterTable_ = false;
        return true;
    }

    static QString SafeName(const QString& name)
    {
        // Each other character becomes a hyphen of its own, so `a b` gives `a-b`. Different names
        // can end up alike, but the number added by WriteFigure tells their files apart.
        static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9_-]"));
        QString safe = name;
        safe.replace(other, QStringLiteral("-"));
        return safe.isEmpty() ? QStringLiteral("figure") : safe;
    }

    // An empty line of small text between two tables, or after a last one.
    void WriteSpacer(bool keepNext)
    {
        // Runs are empty, but the paragraph itself still takes up one line in the style's size.
        // TableSmall is single-spaced, which keeps the gap low.
        WriteParagraph(xml_, QStringLiteral("TableSmall"), keepNext, Align::Left, {});
    }

    QXmlStreamWriter& xml_;
    std::vector<Picture>& pictures_;
    // True while the last block written is a table. It carries over from group to group and from
    // section to section, as two tables can meet at either border.
    bool afterTable_ = false;
};

void WriteSection(QXmlStreamWriter& xml)
{
    // The section's properties have to be the last child of the body, so this is called after all
    // the blocks. Their order is footerReference, pgSz, pgMar.
    Start(xml, "sectPr");
    xml.writeEmptyElement(kW, QStringLiteral("footerReference"));
    Attribute(xml, "type", QStringLiteral("default"));
    // Must match the id of the footer's relationship in DocxBytes.
    xml.writeAttribute(kR, QStringLiteral("id"), QStringLiteral("rIdFooter"));
    xml.writeEmptyElement(kW, QStringLiteral("pgSz"));
    Attribute(xml, "w", Twips(style::kPageWidthPoints));
    Attribute(xml, "h", Twips(style::kPageHeightPoints));
    // The text ends the footer's height above the bottom margin, where
    // the footer's line stands, as on the PDF's pages.
    const double bottom = PointsOfMm(style::kMarginsMm.bottom());
    xml.writeEmptyElement(kW, QStringLiteral("pgMar"));
    // Word measures these margins from the edge of the page to the text. `header` and `footer` are
    // the distances from the edge to those lines themselves.
    Attribute(xml, "top", Twips(PointsOfMm(style::kMarginsMm.top())));
    Attribute(xml, "right", Twips(PointsOfMm(style::kMarginsMm.right())));
    Attribute(xml, "bottom", Twips(bottom + style::kFooterPoints));
    Attribute(xml, "left", Twips(PointsOfMm(style::kMarginsMm.left())));
    // No header is written, so this only says where one would stand.
    Attribute(xml, "header", Twips(PointsOfMm(style::kMarginsMm.top()) / 2));
    Attribute(xml, "footer", Twips(bottom));
    Attribute(xml, "gutter", 0);
    xml.writeEndElement();
}

// `pictures` is filled along the way. It is complete only when the call has returned, and the
// relationships must not be built from it sooner.
std::optional<QByteArray> DocumentPart(const Document& document, std::vector<Picture>& pictures)
{
    Part part;
    QXmlStreamWriter& xml = part.Xml();
    // All five prefixes are declared on the root, so each drawing further down can use them
    // without declaring them again.
    xml.writeNamespace(kW, QStringLiteral("w"));
    xml.writeNamespace(kR, QStringLiteral("r"));
    xml.writeNamespace(kWp, QStringLiteral("wp"));
    xml.writeNamespace(kA, QStringLiteral("a"));
    xml.writeNamespace(kPic, QStringLiteral("pic"));
    Start(xml, "document");
    Start(xml, "body");
    BodyWriter body(xml, pictures);
    if (!body.Write(document))
        return std::nullopt;
    WriteSection(xml);
    xml.writeEndElement();
    xml.writeEndElement();
    return part.Finish();
}

// ---- the package ----

struct Relationship {
    QString id;
    QString type;  // after the officeDocument relationships' prefix, or whole
    QString target;
};

std::optional<QByteArray> RelationshipsPart(const std::vector<Relationship>& relationships)
{
    Part part;
    QXmlStreamWriter& xml = part.Xml();
    // Makes this the default namespace, so the elements are written without a prefix.
    xml.writeDefaultNamespace(kRelationshipsNs);
    xml.writeStartElement(kRelationshipsNs, QStringLiteral("Relationships"));
    for (const Relationship& relationship : relationships) {
        xml.writeEmptyElement(kRelationshipsNs, QStringLiteral("Relationship"));
        xml.writeAttribute(QStringLiteral("Id"), relationship.id);
        // A short type such as `styles` gets the common prefix. The core properties' type does not
        // share that prefix and is given whole.
        xml.writeAttribute(QStringLiteral("Type"), relationship.type.startsWith(QLatin1String("http:"))
                                                       ? relationship.type
                                                       : kOfficeRelationship + relationship.type);
        xml.writeAttribute(QStringLiteral("Target"), relationship.target);
    }
    xml.writeEndElement();
    return part.Finish();
}

const QString kMainType = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");

std::optional<QByteArray> ContentTypesPart()
{
    const QString ns = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
    // Each part needs a content type, or Word will not open the package. A part added to DocxBytes
    // needs a line here as well; the names start with a slash, which those of the zip entries do
    // not have.
    const std::pair<QString, QString> overrides[] = {
        {QStringLiteral("/word/document.xml"), kMainType + QStringLiteral("document.main+xml")},
        {QStringLiteral("/word/styles.xml"), kMainType + QStringLiteral("styles+xml")},
        {QStringLiteral("/word/settings.xml"), kMainType + QStringLiteral("settings+xml")},
        {QStringLiteral("/word/fontTable.xml"), kMainType + QStringLiteral("fontTable+xml")},
        {QStringLiteral("/word/footer1.xml"), kMainType + QStringLiteral("footer+xml")},
        {QStringLiteral("/docProps/core.xml"),
         QStringLiteral("application/vnd.openxmlformats-package.core-properties+xml")},
        {QStringLiteral("/docProps/app.xml"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.extended-properties+xml")},
    };
    Part part;
    QXmlStreamWriter& xml = part.Xml();
    xml.writeDefaultNamespace(ns);
    xml.writeStartElement(ns, QStringLiteral("Types"));
    // Types by file extension. They cover what has no override above: the relationship parts and
    // the pictures, however many there are.
    const std::pair<const char*, const char*> defaults[] = {
        {"rels", "application/vnd.openxmlformats-package.relationships+xml"},
        {"xml", "application/xml"},
        {"png", "image/png"},
    };
    for (const auto& [extension, type] : defaults) {
        xml.writeEmptyElement(ns, QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), QLatin1String(extension));
        xml.writeAttribute(QStringLiteral("ContentType"), QLatin1String(type));
    }
    for (const auto& [name, type] : overrides) {
        xml.writeEmptyElement(ns, QStringLiteral("Override"));
        xml.writeAttribute(QStringLiteral("PartName"), name);
        xml.writeAttribute(QStringLiteral("ContentType"), type);
    }
    xml.writeEndElement();
    return part.Finish();
}

std::optional<QByteArray> CorePart(const Document& document)
{
    const QString cp =
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/metadata/core-properties");
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    Part part;
    QXmlStreamWriter& xml = part.Xml();
    xml.writeNamespace(cp, QStringLiteral("cp"));
    xml.writeNamespace(dc, QStringLiteral("dc"));
    xml.writeStartElement(cp, QStringLiteral("coreProperties"));
    // writeTextElement escapes characters such as & and <, so the title may hold them.
    xml.writeTextElement(dc, QStringLiteral("title"), document.title);
    xml.writeTextElement(dc, QStringLiteral("creator"), document.creator);
    xml.writeEndElement();
    return part.Finish();
}

std::optional<QByteArray> AppPart(const Document& document)
{
    const QString ns =
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/extended-properties");
    Part part;
    QXmlStreamWriter& xml = part.Xml();
    xml.writeDefaultNamespace(ns);
    xml.writeStartElement(ns, QStringLiteral("Properties"));
    // Word shows this as the program that made the file; it is the same text as the creator in the
    // core properties.
    xml.writeTextElement(ns, QStringLiteral("Application"), document.creator);
    xml.writeEndElement();
    return part.Finish();
}

struct Entry {
    QString name;
    QByteArray bytes;
    bool compressed = true;  // the pictures are compressed already
};

struct ArchiveDiscarder {
    // Frees the archive without writing anything. This is what happens when Zip returns early.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscarder>;
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

// Adds `entry` to the archive; its bytes must live until the archive is
// closed. Each entry is dated 1 January 1980, the zip format's first day,
// so that the same sheet makes the same file.
bool Add(zip_t* archive, const Entry& entry)
{
    // The last argument, 0, leaves the bytes with the entry: libzip neither copies nor frees them.
    zip_source_t* source =
        zip_source_buffer(archive, entry.bytes.constData(), static_cast<zip_uint64_t>(entry.bytes.size()), 0);
    if (source == nullptr)
        return false;
    // On success the archive takes over the source. On failure it stays with the caller, which is
    // why it is freed only in the branch below.
    const zip_int64_t index =
        zip_file_add(archive, entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // A DOS date holds the years since 1980 from bit 9 up, the month in bits 5 to 8 and the day in
    // bits 0 to 4. Year 0, month 1 and day 1 make 33.
    constexpr zip_uint16_t kFirstOfJanuary1980 = (1 << 5) | 1;
    return zip_set_file_compression(archive, at, entry.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) == 0 &&
           zip_file_set_dostime(archive, at, 0, kFirstOfJanuary1980, 0) == 0;
}

// What the in-memory source holds once the archive is closed.
std::optional<QByteArray> Contents(zip_source_t* source)
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The source must be open to be read; from here on each path reaches the close below.
    if (zip_source_open(source) != 0)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    // `valid` tells which fields libzip has filled in, so the size is read only when its bit is
    // set. An empty package counts as a failure.
    if (zip_source_stat(source, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > 0) {
        // Left uninitialized because the read fills it. A short read is not handed on, so the
        // caller gets all of the package or nothing.
        QByteArray read(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        if (zip_source_read(source, read.data(), stat.size) == static_cast<zip_int64_t>(stat.size))
            bytes = std::move(read);
    }
    zip_source_close(source);
    return bytes;
}

// The zip package of the entries, made in memory.
std::optional<QByteArray> Zip(const std::vector<Entry>& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer that grows as the archive is written. It is declared before the archive, so
    // on an early return the archive is discarded first and the buffer released after it.
    const Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    // The details of the error are dropped; the null pointer is all that is reported.
    zip_error_fini(&error);
    if (!buffer)
        return std::nullopt;
    zip_error_init(&error);
    // ZIP_TRUNCATE starts a new archive, whatever the source holds.
    Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    zip_error_fini(&error);
    if (!archive)
        return std::nullopt;
    // The archive now holds the buffer, and frees it when closed; it is
    // kept for reading the package back.
    zip_source_keep(buffer.get());
    for (const Entry& entry : entries) {
        if (!Add(archive.get(), entry))
            return std::nullopt;
    }
    // The entries' bytes are read, compressed and written only here, so `entries` must be
    // unchanged until now. If it fails, the archive is still open and still owned, and its deleter
    // discards it.
    if (zip_close(archive.get()) != 0)
        return std::nullopt;
    (void)archive.release();  // closed, and freed by the close
    // Possible because of the reference kept above. Without it the buffer would have gone with the
    // archive.
    return Contents(buffer.get());
}

}  // namespace

std::optional<QByteArray> DocxBytes(const Document& document)
{
    std::vector<Picture> pictures;
    const std::optional<QByteArray> body = DocumentPart(document, pictures);
    // Targets are relative to word/, the folder of document.xml. The footer's id is used by
    // WriteSection; Word finds the other three by their type.
    std::vector<Relationship> documentRelationships = {
        {QStringLiteral("rIdStyles"), QStringLiteral("styles"), QStringLiteral("styles.xml")},
        {QStringLiteral("rIdSettings"), QStringLiteral("settings"), QStringLiteral("settings.xml")},
        {QStringLiteral("rIdFonts"), QStringLiteral("fontTable"), QStringLiteral("fontTable.xml")},
        {QStringLiteral("rIdFooter"), QStringLiteral("footer"), QStringLiteral("footer1.xml")},
    };
    for (const Picture& picture : pictures)
        documentRelationships.push_back({picture.relationship, QStringLiteral("image"), picture.part});
    // Targets here are relative to the root of the package. The first is where a reader learns
    // which part is the main document.
    const std::vector<Relationship> packageRelationships = {
        {QStringLiteral("rIdDocument"), QStringLiteral("officeDocument"),
         QStringLiteral("word/document.xml")},
        {QStringLiteral("rIdCore"),
         QStringLiteral(
             "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"),
         QStringLiteral("docProps/core.xml")},
        {QStringLiteral("rIdApp"), QStringLiteral("extended-properties"), QStringLiteral("docProps/app.xml")},
    };

    // All the parts are built before any is checked. The content types come first, as is usual in
    // Office packages, and each name must agree with its override and its relationship.
    const std::pair<QString, std::optional<QByteArray>> parts[] = {
        {QStringLiteral("[Content_Types].xml"), ContentTypesPart()},
        {QStringLiteral("_rels/.rels"), RelationshipsPart(packageRelationships)},
        {QStringLiteral("docProps/core.xml"), CorePart(document)},
        {QStringLiteral("docProps/app.xml"), AppPart(document)},
        {QStringLiteral("word/document.xml"), body},
        {QStringLiteral("word/_rels/document.xml.rels"), RelationshipsPart(documentRelationships)},
        {QStringLiteral("word/styles.xml"), StylesPart()},
        {QStringLiteral("word/settings.xml"), SettingsPart()},
        {QStringLiteral("word/fontTable.xml"), FontTablePart()},
        {QStringLiteral("word/footer1.xml"), FooterPart(document.creator)},
    };
    std::vector<Entry> entries;
    for (const auto& [name, bytes] : parts) {
        // A single part that failed gives up the file, since Word would call a package without it
        // damaged.
        if (!bytes)
            return std::nullopt;
        entries.push_back({name, *bytes});
    }
    // The pictures are moved out of the list, which is not used again. They are stored as they
    // are, because deflating a PNG gains next to nothing.
    for (Picture& picture : pictures)
        entries.push_back({QStringLiteral("word/") + picture.part, std::move(picture.png), false});
    return Zip(entries);
}

}  // namespace pitwell::sheet
