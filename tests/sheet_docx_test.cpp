// The calculation sheet as a Word document: the package read back with
// libzip, part by part, as Word reads it: complete, in the schema's order,
// with the sheet's text, styles, pictures and page numbers.
#include "sheet_docx.h"
#include "sheet_export.h"
#include "sheet_style.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamReader>

#include "file_fixture.h"
#include "worked_design.h"
#include "zip_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace pitwell::sheet {
namespace {

// The XML readers below match this namespace URI, so the prefix the package uses does not matter
// to them. It does matter to the checks that search the raw bytes for strings such as w:b.
const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
// A picture's blip element names its image through an embed attribute in this namespace. The value
// is a relationship id, not a path.
const QString kR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

using test_support::Parts;
using test_support::Unzip;

// The sheet of the worked example, its length typed with its unit.
Sheet WorkedSheet()
{
    files::Design design = test_support::WorkedDesign(WellType::UnconfinedIncomplete);
    // The unit is part of the typed text, so each test built on this sheet also needs MakeSheet to
    // accept a length written as 60m.
    design.texts[0] = QStringLiteral("60m");
    // The date is fixed so that the sheet, and the text expected of it, do not depend on the day
    // the tests run.
    return MakeSheet(design, QStringLiteral("一号坑"), QDate(2026, 12, 13));
}

// Builds the package and unpacks it into a map from part name to bytes. gtest's fatal assertions
// cannot be used in a function that returns a value, so a failure is recorded and an empty map
// comes back. A caller that then uses at() throws, which gtest reports as a failure of that test
// as well.
Parts PackageOf(const doc::Document& document)
{
    const std::optional<QByteArray> bytes = DocxBytes(document);
    EXPECT_TRUE(bytes.has_value());
    // Dereferencing an empty optional is undefined, so the function has to leave before the
    // unpacking below.
    if (!bytes)
        return {};
    std::optional<Parts> parts = Unzip(*bytes);
    EXPECT_TRUE(parts.has_value()) << "libzip cannot read the package";
    return parts.value_or(Parts{});
}

// Each w:p of a part, in order: its style, whether it keeps with the next,
// and its text (a tab as \t).
struct ParagraphSeen {
    // An empty style means that the paragraph names none, which is how a paragraph in the Normal
    // style appears.
    QString style;
    bool keepNext = false;
    QString text;
};

// Reads the part as one flat stream: whatever follows the start of a w:p belongs to that paragraph
// until the next w:p starts. Paragraphs in table cells therefore appear among those of the body,
// in document order, and the runs of a paragraph join into one text, so r with a subscript 0 reads
// as r0. Elements that come before the first paragraph are skipped, as there is no entry to put
// them in.
std::vector<ParagraphSeen> ParagraphsOf(const QByteArray& xml)
{
    std::vector<ParagraphSeen> paragraphs;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        // The namespace test keeps out elements of other vocabularies, such as DrawingML, that
        // share short local names like p and t with WordprocessingML.
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.namespaceUri() != kW)
            continue;
        const QStringView name = reader.name();
        if (name == u"p")
            paragraphs.emplace_back();
        else if (paragraphs.empty())
            continue;
        else if (name == u"pStyle")
            paragraphs.back().style = reader.attributes().value(kW, QStringLiteral("val")).toString();
        else if (name == u"keepNext")
            paragraphs.back().keepNext = true;
        else if (name == u"t")
            paragraphs.back().text += reader.readElementText();
        else if (name == u"tab" && !reader.attributes().hasAttribute(kW, QStringLiteral("pos")))
            paragraphs.back().text += u'\t';  // a tab in the text, not a tab stop
    }
    // atEnd() also turns true on a parse error, so a malformed part ends the loop early. Without
    // this check the shortened list would look like a complete one.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return paragraphs;
}

// The attribute `name` of each element `element` in a part, in order.
QStringList AttributesOf(const QByteArray& xml, const QString& element, const QString& attribute,
                         const QString& ns = kW)
{
    // Elements are matched by local name whatever their namespace, so the same function reads
    // content types, relationships, drawings and WordprocessingML. Only the attribute is looked up
    // by namespace.
    QStringList values;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == element) {
            const QXmlStreamAttributes attributes = reader.attributes();
            // The namespaced attribute comes first, then one without a prefix, as in content types
            // and relationships. An element that has neither adds an empty string, so the list
            // keeps one entry for each element. Callers depend on that when they pair two lists by
            // index, such as Id with Target.
            values << (attributes.hasAttribute(ns, attribute) ? attributes.value(ns, attribute).toString()
                                                              : attributes.value(attribute).toString());
        }
    }
    return values;
}

// Builds the worked sheet, its model and the unpacked package once for the whole suite, since the
// tests only inspect them. A test that needs a different document makes its own with PackageOf
// instead of changing these.
class DocxPackageTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Each object is made from the one before it, so the order is sheet, model, package.
        // TearDownTestSuite deletes them the other way round.
        sheet_ = new Sheet(WorkedSheet());
        model_ = new doc::Document(SheetModel(*sheet_));
        parts_ = new Parts(PackageOf(*model_));
    }
    static void TearDownTestSuite()
    {
        delete parts_;
        delete model_;
        delete sheet_;
    }
    // A name the package lacks gives empty bytes and adds an empty entry under that name. A
    // missing part therefore shows up as failed expectations about its content, not as an
    // exception, and the name must match the path in the package exactly.
    static const QByteArray& Part(const char* name) { return (*parts_)[QString::fromLatin1(name)]; }

    static Sheet* sheet_;
    static doc::Document* model_;
    static Parts* parts_;
};
Sheet* DocxPackageTest::sheet_ = nullptr;
doc::Document* DocxPackageTest::model_ = nullptr;
Parts* DocxPackageTest::parts_ = nullptr;

// Every part is well-formed, has a content type, and every relationship's
// target is in the package.
TEST_F(DocxPackageTest, IsCompleteAndWellFormed)
{
    // With an empty map the loops below would have nothing to look at and would pass, so the test
    // stops here.
    ASSERT_FALSE(parts_->empty());
    for (const auto& [name, bytes] : *parts_) {
        if (!name.endsWith(QLatin1String(".xml")) && !name.endsWith(QLatin1String(".rels")))
            continue;
        // Reading to the end is itself the test of form: atEnd() is true both at the end of the
        // document and after an error, and hasError() tells the two apart.
        QXmlStreamReader reader(bytes);
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << name.toStdString() << ": " << reader.errorString().toStdString();
    }

    const QByteArray& types = Part("[Content_Types].xml");
    // A part gets its content type in one of two ways: a Default entry for its file extension or
    // an Override entry for its full name. The loop below accepts either one.
    const QStringList extensions =
        AttributesOf(types, QStringLiteral("Default"), QStringLiteral("Extension"));
    const QStringList overrides = AttributesOf(types, QStringLiteral("Override"), QStringLiteral("PartName"));
    for (const auto& [name, bytes] : *parts_) {
        // The content types part describes the other parts and needs no entry for itself.
        if (name == QLatin1String("[Content_Types].xml"))
            continue;
        // Override names start with a slash while the names in the package do not, so
        // word/document.xml is looked up as /word/document.xml. suffix() takes what follows the
        // last dot, so document.xml.rels counts as rels.
        EXPECT_TRUE(overrides.contains(QLatin1Char('/') + name) ||
                    extensions.contains(QFileInfo(name).suffix()))
            << name.toStdString() << " has no content type";
    }
    // The same check in the other direction. mid(1) drops the leading slash to get back to the
    // name used in the package.
    for (const QString& name : overrides)
        EXPECT_TRUE(parts_->count(name.mid(1))) << "a content type for the missing " << name.toStdString();
    // The main document must be listed by name, because a general entry for the xml extension
    // would satisfy the loop above without saying that this part is the document.
    EXPECT_TRUE(overrides.contains(QStringLiteral("/word/document.xml")));

    QStringList relationshipTypes;
    for (const auto& [name, bytes] : *parts_) {
        if (!name.endsWith(QLatin1String(".rels")))
            continue;
        // word/_rels/document.xml.rels: targets relative to word/.
        const QString base = QFileInfo(QFileInfo(name).path()).path();
        // The base folder is found by going up twice. From word/_rels/document.xml.rels that gives
        // word/_rels and then word, so a target media/a.png means word/media/a.png. From
        // _rels/.rels it gives _rels and then a single dot, which stands for the root of the
        // package.
        const QStringList targets =
            AttributesOf(bytes, QStringLiteral("Relationship"), QStringLiteral("Target"));
        const QStringList ids = AttributesOf(bytes, QStringLiteral("Relationship"), QStringLiteral("Id"));
        relationshipTypes << AttributesOf(bytes, QStringLiteral("Relationship"), QStringLiteral("Type"));
        // A set drops duplicates, so it is smaller than the list as soon as two relationships in
        // one part share an id.
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << name.toStdString();
        for (const QString& target : targets) {
            // At the root the target is used as it stands, because a leading "./" is not part of
            // any name in the package. cleanPath also resolves a target that climbs with "..".
            const QString path = QDir::cleanPath(base == QLatin1String(".") ? target : base + u'/' + target);
            EXPECT_TRUE(parts_->count(path))
                << name.toStdString() << " names the missing " << path.toStdString();
        }
    }
    // The relationship types are long URIs, and the one for core properties has a different stem
    // from those of the office document. Comparing just the ending covers both, and the leading
    // slash keeps the last segment whole.
    for (const char* type : {"/officeDocument", "/styles", "/settings", "/footer", "/fontTable", "/image",
                             "/core-properties", "/extended-properties"}) {
        EXPECT_TRUE(std::any_of(relationshipTypes.begin(), relationshipTypes.end(), [&](const QString& t) {
            return t.endsWith(QLatin1String(type));
        })) << type;
    }
}

// Turns literals into a string list, for the schema table below and for short expected values. The
// text is read as Latin-1, so it suits ASCII names and numbers but not Chinese.
QStringList Names(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QLatin1String(name);
    return list;
}

// ECMA-376 Part 1's order of the children of each properties element the
// package writes (a sequence in the schema; Word rejects another order).
// Only the elements up to those this writer uses matter; the lists go on
// where the schema's does, so an element added later is checked too.
const std::map<QString, QStringList>& SchemaOrder()
{
    // The key is an element's local name and the value lists its children by rank, so only the
    // relative position counts. A child added to the package has to be entered where the schema
    // puts it, since one appended to the end would make its later siblings look misplaced. The map
    // is built on first use and then stays put, which lets OrderFaults hold pointers to its lists.
    static const std::map<QString, QStringList> order = {
        {QStringLiteral("rPr"), Names({"rStyle",
                                       "rFonts",
                                       "b",
                                       "bCs",
                                       "i",
                                       "iCs",
                                       "caps",
                                       "smallCaps",
                                       "strike",
                                       "dstrike",
                                       "outline",
                                       "shadow",
                                       "emboss",
                                       "imprint",
                                       "noProof",
                                       "snapToGrid",
                                       "vanish",
                                       "webHidden",
                                       "color",
                                       "spacing",
                                       "w",
                                       "kern",
                                       "position",
                                       "sz",
                                       "szCs",
                                       "highlight",
                                       "u",
                                       "effect",
                                       "bdr",
                                       "shd",
                                       "fitText",
                                       "vertAlign",
                                       "rtl",
                                       "cs",
                                       "em",
                                       "lang",
                                       "eastAsianLayout",
                                       "specVanish",
                                       "oMath"})},
        {QStringLiteral("pPr"), Names({"pStyle",
                                       "keepNext",
                                       "keepLines",
                                       "pageBreakBefore",
                                       "framePr",
                                       "widowControl",
                                       "numPr",
                                       "suppressLineNumbers",
                                       "pBdr",
                                       "shd",
                                       "tabs",
                                       "suppressAutoHyphens",
                                       "kinsoku",
                                       "wordWrap",
                                       "overflowPunct",
                                       "topLinePunct",
                                       "autoSpaceDE",
                                       "autoSpaceDN",
                                       "bidi",
                                       "adjustRightInd",
                                       "snapToGrid",
                                       "spacing",
                                       "ind",
                                       "contextualSpacing",
                                       "mirrorIndents",
                                       "suppressOverlap",
                                       "jc",
                                       "textDirection",
                                       "textAlignment",
                                       "textboxTightWrap",
                                       "outlineLvl",
                                       "divId",
                                       "cnfStyle",
                                       "rPr",
                                       "sectPr",
                                       "pPrChange"})},
        {QStringLiteral("sectPr"),
         Names(
             {"headerReference", "footerReference", "footnotePr",      "endnotePr",   "type",          "pgSz",
              "pgMar",           "paperSrc",        "pgBorders",       "lnNumType",   "pgNumType",     "cols",
              "formProt",        "vAlign",          "noEndnote",       "titlePg",     "textDirection", "bidi",
              "rtlGutter",       "docGrid",         "printerSettings", "sectPrChange"})},
        {QStringLiteral("tblPr"),
         Names({"tblStyle", "tblpPr", "tblOverlap", "bidiVisual", "tblStyleRowBandSize",
                "tblStyleColBandSize", "tblW", "jc", "tblCellSpacing", "tblInd", "tblBorders", "shd",
                "tblLayout", "tblCellMar", "tblLook", "tblCaption", "tblDescription", "tblPrChange"})},
        {QStringLiteral("trPr"),
         Names({"cnfStyle", "divId", "gridBefore", "gridAfter", "wBefore", "wAfter", "cantSplit", "trHeight",
                "tblHeader", "tblCellSpacing", "jc", "hidden", "ins", "del", "trPrChange"})},
        {QStringLiteral("tcPr"), Names({"cnfStyle", "tcW", "gridSpan", "hMerge", "vMerge", "tcBorders", "shd",
                                        "noWrap", "tcMar", "textDirection", "tcFitText", "vAlign", "hideMark",
                                        "headers", "cellIns", "cellDel", "cellMerge", "tcPrChange"})},
        {QStringLiteral("tblBorders"),
         Names({"top", "left", "start", "bottom", "right", "end", "insideH", "insideV"})},
        {QStringLiteral("tblCellMar"), Names({"top", "left", "start", "bottom", "right", "end"})},
        {QStringLiteral("style"), Names({"name",          "aliases",
                                         "basedOn",       "next",
                                         "link",          "autoRedefine",
                                         "hidden",        "uiPriority",
                                         "semiHidden",    "unhideWhenUsed",
                                         "qFormat",       "locked",
                                         "personal",      "personalCompose",
                                         "personalReply", "rsid",
                                         "pPr",           "rPr",
                                         "tblPr",         "trPr",
                                         "tcPr",          "tblStylePr"})},
        {QStringLiteral("docDefaults"), Names({"rPrDefault", "pPrDefault"})},
        {QStringLiteral("font"),
         Names({"altName", "panose1", "charset", "family", "notTrueType", "pitch", "sig", "embedRegular",
                "embedBold", "embedItalic", "embedBoldItalic"})},
        {QStringLiteral("settings"), Names({"writeProtection",
                                            "view",
                                            "zoom",
                                            "removePersonalInformation",
                                            "removeDateAndTime",
                                            "doNotDisplayPageBoundaries",
                                            "displayBackgroundShape",
                                            "printPostScriptOverText",
                                            "printFractionalCharacterWidth",
                                            "printFormsData",
                                            "embedTrueTypeFonts",
                                            "embedSystemFonts",
                                            "saveSubsetFonts",
                                            "saveFormsData",
                                            "mirrorMargins",
                                            "alignBordersAndEdges",
                                            "bordersDoNotSurroundHeader",
                                            "bordersDoNotSurroundFooter",
                                            "gutterAtTop",
                                            "hideSpellingErrors",
                                            "hideGrammaticalErrors",
                                            "activeWritingStyle",
                                            "proofState",
                                            "formsDesign",
                                            "attachedTemplate",
                                            "linkStyles",
                                            "stylePaneFormatFilter",
                                            "stylePaneSortMethod",
                                            "documentType",
                                            "mailMerge",
                                            "revisionView",
                                            "trackRevisions",
                                            "doNotTrackMoves",
                                            "doNotTrackFormatting",
                                            "documentProtection",
                                            "autoFormatOverride",
                                            "styleLockTheme",
                                            "styleLockQFSet",
                                            "defaultTabStop",
                                            "autoHyphenation",
                                            "consecutiveHyphenLimit",
                                            "hyphenationZone",
                                            "doNotHyphenateCaps",
                                            "showEnvelope",
                                            "summaryLength",
                                            "clickAndTypeStyle",
                                            "defaultTableStyle",
                                            "evenAndOddHeaders",
                                            "bookFoldRevPrinting",
                                            "bookFoldPrinting",
                                            "bookFoldPrintingSheets",
                                            "drawingGridHorizontalSpacing",
                                            "drawingGridVerticalSpacing",
                                            "displayHorizontalDrawingGridEvery",
                                            "displayVerticalDrawingGridEvery",
                                            "doNotUseMarginsForDrawingGridOrigin",
                                            "drawingGridHorizontalOrigin",
                                            "drawingGridVerticalOrigin",
                                            "doNotShadeFormData",
                                            "noPunctuationKerning",
                                            "characterSpacingControl",
                                            "printTwoOnOne",
                                            "strictFirstAndLastChars",
                                            "noLineBreaksAfter",
                                            "noLineBreaksBefore",
                                            "savePreviewPicture",
                                            "doNotValidateAgainstSchema",
                                            "saveInvalidXml",
                                            "ignoreMixedContent",
                                            "alwaysShowPlaceholderText",
                                            "doNotDemarcateInvalidXml",
                                            "saveXmlDataOnly",
                                            "useXSLTWhenSaving",
                                            "saveThroughXslt",
                                            "showXMLTags",
                                            "alwaysMergeEmptyNamespace",
                                            "updateFields",
                                            "hdrShapeDefaults",
                                            "footnotePr",
                                            "endnotePr",
                                            "compat",
                                            "docVars",
                                            "rsids",
                                            "mathPr",
                                            "attachedSchema",
                                            "themeFontLang",
                                            "clrSchemeMapping",
                                            "doNotIncludeSubdocsInStats",
                                            "doNotAutoCompressPictures",
                                            "forceUpgrade",
                                            "captions",
                                            "readModeInkLockDown",
                                            "smartTagType",
                                            "schemaLibrary",
                                            "shapeDefaults",
                                            "doNotEmbedSmartTags",
                                            "decimalSymbol",
                                            "listSeparator"})},
    };
    return order;
}

// A fault in the order of one element's children, or nothing.
struct OrderFault {
    QString part;
    QString parent;
    QString child;
    // The sibling with the highest rank reached so far, which the child should have preceded, or a
    // fixed note when the table does not list the child for this parent.
    QString after;
};

// Checks the children of every element the table lists, in every part.
std::vector<OrderFault> OrderFaults(const Parts& parts, std::set<QString>& seen)
{
    // The faults come back in the order they are met. Each element that was checked is also added
    // to the caller's set, so the caller can tell a clean result from one where nothing was looked
    // at.
    std::vector<OrderFault> faults;
    for (const auto& [name, bytes] : parts) {
        // Relationship parts hold no WordprocessingML elements, so they are left out.
        if (!name.endsWith(QLatin1String(".xml")))
            continue;
        QXmlStreamReader reader(bytes);
        // The open elements, each with the position in its parent's list
        // that its last child reached.
        struct Open {
            QString name;
            // Null for an element whose children are not checked. Such elements still go on the
            // stack, so that each end tag removes the entry of its own element.
            const QStringList* order;
            // Starts at -1, below every rank, so that a first child at rank 0 is accepted.
            qsizetype reached;
        };
        std::vector<Open> open;
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::EndElement) {
                // The reader reports an end only for an element it has already reported as
                // started, so the stack is not empty here, even in a malformed part.
                open.pop_back();
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QString element = reader.name().toString();
            const bool inW = reader.namespaceUri() == kW;
            // Only children in the WordprocessingML namespace are compared, because the lists hold
            // names from that vocabulary alone.
            if (!open.empty() && open.back().order != nullptr && inW) {
                Open& parent = open.back();
                const qsizetype at = parent.order->indexOf(element);
                // Ranks must rise strictly, so a repeated child is a fault as well as one that
                // comes too late. In pPr, jc has rank 26 and pStyle rank 0: if jc comes first,
                // pStyle gives 0 against a reached 26 and is reported. The rank stays at 26 after
                // a fault, so later siblings are still measured against the furthest point. When a
                // listed child fails, the reached rank is at least 0, so at() is within the list.
                if (at < 0 || at <= parent.reached)
                    faults.push_back(
                        {name, parent.name, element,
                         at < 0 ? QStringLiteral("(not in the table)") : parent.order->at(parent.reached)});
                else
                    parent.reached = at;
            }
            // Elements of other namespaces can share a name with a key of the table, such as style
            // or font, so a match on the local name is not enough to have the children checked.
            const auto listed = SchemaOrder().find(element);
            const bool checked = inW && listed != SchemaOrder().end();
            if (checked)
                seen.insert(element);
            // The reference to the parent ends with its block above. This push can move the
            // vector's storage, so no reference to an entry may be kept across it.
            open.push_back({element, checked ? &listed->second : nullptr, -1});
        }
    }
    return faults;
}

TEST_F(DocxPackageTest, ChildrenComeInTheSchemasOrder)
{
    // OrderFaults runs once, when the loop starts, and fills this set as it goes, so the set is
    // complete by the time the second loop reads it.
    std::set<QString> seen;
    for (const OrderFault& fault : OrderFaults(*parts_, seen)) {
        ADD_FAILURE() << fault.part.toStdString() << ": w:" << fault.child.toStdString()
                      << " in w:" << fault.parent.toStdString() << " after w:" << fault.after.toStdString();
    }
    // Each kind the table lists is in the package, so the check is not empty.
    for (const auto& [element, order] : SchemaOrder())
        EXPECT_TRUE(seen.count(element)) << "no w:" << element.toStdString() << " in the package";
}

// The check itself: two children swapped are found.
TEST(DocxSchemaOrder, FindsASwappedChild)
{
    // Two faults are planted. In pPr, jc comes before pStyle, rank 26 before 0; in rPr, i comes
    // before b, rank 4 before 2. In both cases it is the second child that gets reported.
    const Parts parts = {
        {QStringLiteral("word/document.xml"),
         "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<w:p><w:pPr><w:jc w:val=\"left\"/><w:pStyle w:val=\"Formula\"/></w:pPr></w:p>"
         "<w:r><w:rPr><w:i/><w:b/></w:rPr></w:r></w:document>"}};
    std::set<QString> seen;
    const std::vector<OrderFault> faults = OrderFaults(parts, seen);
    // The entries are read by index next, so a different count has to stop the test.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].child, QStringLiteral("pStyle"));
    EXPECT_EQ(faults[1].child, QStringLiteral("b"));
}

// Each paragraph and each cell of the sheet's model is a paragraph of the
// document, with the same text: every step, with its numbers, and the
// results.
TEST_F(DocxPackageTest, HoldsEveryParagraphOfTheSheet)
{
    // This list takes in the text of table cells too, since each cell holds a paragraph of its
    // own.
    const std::vector<ParagraphSeen> paragraphs = ParagraphsOf(Part("word/document.xml"));
    QStringList texts;
    for (const ParagraphSeen& paragraph : paragraphs)
        texts << paragraph.text;
    // Looks for the text anywhere in the document. It does not compare positions or count repeats.
    // On failure it prints every paragraph, so a small difference in wording can be found by eye.
    const auto expectParagraph = [&](const doc::Runs& runs) {
        const QString text = doc::PlainText(runs);
        EXPECT_TRUE(texts.contains(text)) << text.toStdString() << "\nnot in:\n"
                                          << texts.join(u'\n').toStdString();
    };
    int steps = 0;
    for (const doc::Section& section : model_->sections) {
        for (const doc::Group& group : section.groups) {
            for (const doc::Block& block : group.blocks) {
                // A block is a variant. Paragraphs and tables are followed here, while figures
                // have no text to compare and are covered by their own test.
                if (const auto* paragraph = std::get_if<doc::Paragraph>(&block)) {
                    expectParagraph(paragraph->runs);
                    // Adds one for each second-level heading, which marks a step. The count serves
                    // only to show that the walk found steps at all.
                    steps += paragraph->style == doc::Style::Heading2;
                } else if (const auto* table = std::get_if<doc::Table>(&block)) {
                    for (const std::vector<doc::Cell>& row : table->rows) {
                        for (const doc::Cell& cell : row)
                            expectParagraph(cell.runs);
                    }
                }
            }
        }
    }
    EXPECT_GT(steps, 0);
    // The five results, each a cell of the results table, at six
    // significant digits as the sheet gives them: Q, q, n, H_w and a of
    // tests/data/design_steps.txt (its case UnconfinedIncomplete), rounded
    // by hand.
    for (const char* shown : {"1666.28", "576", "3", "25.9647", "66.6667"})
        EXPECT_TRUE(texts.contains(QLatin1String(shown))) << shown;
    // These look for the plain UTF-8 bytes in the part, which works as long as the title and the
    // creator hold no character that XML has to escape.
    EXPECT_TRUE(Part("docProps/core.xml").contains(model_->title.toUtf8()));
    EXPECT_TRUE(Part("docProps/core.xml").contains(model_->creator.toUtf8()));
}

// Chinese in Song and the headings in Hei, Latin in Times New Roman, the
// text at 10.5 points; headings as Word's own heading styles, which its
// navigation pane lists.
TEST_F(DocxPackageTest, StylesSetTheChineseFacesAndTheHeadings)
{
    const QByteArray& styles = Part("word/styles.xml");
    // The list follows the order of the part, which is why its first entry speaks for the document
    // defaults.
    const QStringList eastAsia = AttributesOf(styles, QStringLiteral("rFonts"), QStringLiteral("eastAsia"));
    ASSERT_FALSE(eastAsia.isEmpty());
    EXPECT_EQ(eastAsia.front(), QStringLiteral("宋体"));  // the defaults come first
    EXPECT_TRUE(eastAsia.contains(QStringLiteral("黑体")));
    // An rFonts element without the attribute adds an empty string, which lowers the count but not
    // the size. Equality therefore requires every rFonts in the part to name the Latin face in
    // both attributes.
    for (const char* latin : {"ascii", "hAnsi"}) {
        const QStringList faces = AttributesOf(styles, QStringLiteral("rFonts"), QLatin1String(latin));
        EXPECT_EQ(faces.count(QStringLiteral("Times New Roman")), faces.size()) << latin;
    }
    // Comparing with a list of one also requires that the language is set in a single place.
    EXPECT_EQ(AttributesOf(styles, QStringLiteral("lang"), QStringLiteral("eastAsia")),
              QStringList{QStringLiteral("zh-CN")});
    // Word gives font sizes in half-points, so 21 is 10.5 points. value(0) returns an empty string
    // when there is no size at all, which fails the comparison without reading past the end.
    EXPECT_EQ(AttributesOf(styles, QStringLiteral("sz"), QStringLiteral("val")).value(0),
              QStringLiteral("21"));

    // Each style's name and outline level, read from its element.
    std::map<QString, std::pair<QString, QString>> seen;
    QXmlStreamReader reader(styles);
    // Holds the id of the style whose element was entered last. The name and outline level
    // elements that follow it are filed under that id.
    QString style;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Read before the kind of element is known. Where there is no val attribute this is just
        // an empty string, and the branches below use it only for elements that carry one.
        const QString value = reader.attributes().value(kW, QStringLiteral("val")).toString();
        if (reader.name() == u"style")
            style = reader.attributes().value(kW, QStringLiteral("styleId")).toString();
        else if (reader.name() == u"name")
            seen[style].first = value;
        else if (reader.name() == u"outlineLvl")
            seen[style].second = value;
    }
    // Outline levels count from zero, so 0 is the top level and 1 the one below it. The lower-case
    // names are those of Word's built-in heading styles, by which it recognizes them.
    EXPECT_EQ(seen[QStringLiteral("Heading1")],
              std::make_pair(QStringLiteral("heading 1"), QStringLiteral("0")));
    EXPECT_EQ(seen[QStringLiteral("Heading2")],
              std::make_pair(QStringLiteral("heading 2"), QStringLiteral("1")));
    EXPECT_EQ(seen[QStringLiteral("Title")].first, QStringLiteral("Title"));

    // The model's headings are paragraphs of those styles.
    int headings = 0;
    for (const doc::Section& section : model_->sections) {
        for (const doc::Group& group : section.groups) {
            for (const doc::Block& block : group.blocks) {
                const auto* paragraph = std::get_if<doc::Paragraph>(&block);
                // Adds one when both conditions hold. The null test has to come first, because
                // tables and figures give a null pointer here.
                headings += paragraph != nullptr && paragraph->style == doc::Style::Heading1;
            }
        }
    }
    const std::vector<ParagraphSeen> paragraphs = ParagraphsOf(Part("word/document.xml"));
    // Equal counts mean that no heading lost its style and that no other paragraph took it. The
    // last expectation rules out a match of zero with zero.
    EXPECT_EQ(std::count_if(paragraphs.begin(), paragraphs.end(),
                            [](const ParagraphSeen& p) { return p.style == QLatin1String("Heading1"); }),
              headings);
    EXPECT_GT(headings, 0);
}

// Each figure is a PNG part at 300 dpi, at its size in points, which the
// document's picture names.
TEST_F(DocxPackageTest, EmbedsEachFigureAsAPicture)
{
    // The pointers refer to blocks inside the shared model, which outlives the test and is not
    // changed by it.
    std::vector<const doc::Figure*> figures;
    for (const doc::Section& section : model_->sections) {
        for (const doc::Group& group : section.groups) {
            for (const doc::Block& block : group.blocks) {
                if (const auto* figure = std::get_if<doc::Figure>(&block))
                    figures.push_back(figure);
            }
        }
    }
    ASSERT_FALSE(figures.empty());
    const QStringList embedded =
        AttributesOf(Part("word/document.xml"), QStringLiteral("blip"), QStringLiteral("embed"), kR);
    // Figures and pictures are paired by index below, so the counts must agree first. The pairing
    // also requires the pictures to come in the order of the model.
    ASSERT_EQ(embedded.size(), qsizetype(figures.size()));
    const QByteArray& relationships = Part("word/_rels/document.xml.rels");
    // Both lists come from the same elements in the same order, so an id and its target share an
    // index.
    const QStringList ids = AttributesOf(relationships, QStringLiteral("Relationship"), QStringLiteral("Id"));
    const QStringList targets =
        AttributesOf(relationships, QStringLiteral("Relationship"), QStringLiteral("Target"));
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // A picture is followed in two steps: the embed value gives the index of its relationship,
        // and the target at that index gives the file.
        const qsizetype at = ids.indexOf(embedded[qsizetype(i)]);
        ASSERT_GE(at, 0) << embedded[qsizetype(i)].toStdString();
        // Targets in this part are relative to word/, so the folder is put in front to get the
        // name in the package.
        const QByteArray& png = (*parts_)[QStringLiteral("word/") + targets[at]];
        // The eight bytes of the PNG signature, which show the part's real format whatever its
        // extension says.
        ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n")) << targets[at].toStdString();
        const QImage image = QImage::fromData(png, "PNG");
        // A point is 1/72 inch, so 300 dots to the inch turn 440 points into 440 × 300 / 72 =
        // 1833.3, rounded to 1833 pixels.
        EXPECT_EQ(image.width(), qRound(figures[i]->points.width() * 300 / 72));
        EXPECT_EQ(image.height(), qRound(figures[i]->points.height() * 300 / 72));
        // PNG records its resolution in dots per metre, and an inch is 0.0254 m, so 300 dpi
        // becomes 11811.
        EXPECT_EQ(image.dotsPerMeterX(), qRound(300 / 0.0254));
    }
}

// The recommended design's section in Word as in the PDF: its heading as a
// heading, its steps, its wells' table, its plan and its map as pictures
// after the check's map, and the check's conclusion naming it.
TEST_F(DocxPackageTest, HoldsTheRecommendedDesign)
{
    const std::vector<ParagraphSeen> paragraphs = ParagraphsOf(Part("word/document.xml"));
    QStringList headings;
    QStringList texts;
    for (const ParagraphSeen& paragraph : paragraphs) {
        texts << paragraph.text;
        if (paragraph.style == QLatin1String("Heading1"))
            headings << paragraph.text;
    }
    // Takes everything from the sixth heading to the end, so an extra section after these fails
    // the test as much as a missing one.
    EXPECT_EQ(headings.mid(5),
              (QStringList{QStringLiteral("六、降水验算"), QStringLiteral("七、推荐降水方案"),
                           QStringLiteral("八、降水井平面布置图"), QStringLiteral("九、校核与说明")}));
    // A number keeps to its unit with a space that does not break.
    const QString all = texts.join(u'\n').replace(QChar::Nbsp, u' ');
    // The paragraphs are joined by line breaks, so the entry with J8 between two breaks matches
    // only a paragraph that holds nothing else, as a table cell does. The first two entries show
    // the rounding: the formula gives 498.607, which is taken up to 498.61, and the later lines
    // use that figure. Plain spaces are enough here because the non-breaking ones were replaced
    // above.
    for (const char* line :
         {"qreq = π·k·sd·(2H − sd) / Σ* = π × 10 × 6 × (2 × 20.4 − 6) / 13.1559 = 498.607 m³/d",
          "向上取至 0.01 m³/d，取 qreq = 498.61 m³/d",
          "推荐方案（见“七、推荐降水方案”）：推荐采用 8 口降水井（另设备用井 1 口）",
          "每井设计流量 498.61 m³/d，基坑内最小降深不小于 6.00 m，满足要求。", "\nJ8\n",
          "（10）推荐方案降水井平面布置图", "（11）降深等值线图（推荐方案）"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line;
    // The name attribute of docPr has no prefix, hence the empty namespace. The list is exact, so
    // it fixes both the number of pictures and their order.
    EXPECT_EQ(
        AttributesOf(Part("word/document.xml"), QStringLiteral("docPr"), QStringLiteral("name"), QString()),
        (QStringList{QStringLiteral("drawdown-map"), QStringLiteral("recommended-plan"),
                     QStringLiteral("recommended-map"), QStringLiteral("plan")}));
}

// Wells placed by hand in Word as in the PDF: their section's heading, the
// wells' table, the plan and the map as pictures of their own, and the
// conclusion with its failing verdict.
TEST(DocxCustom, HoldsTheWellsPlacedByHand)
{
    // This test needs a different design from the shared one, so it builds its own sheet and
    // package and does not use the fixture.
    const Sheet sheet =
        MakeSheet(test_support::SquareWithPlacedWells(), QStringLiteral("方形坑"), QDate(2026, 12, 13));
    const Parts parts = PackageOf(SheetModel(sheet));
    // Refers into the local map, which has to live as long as this name is used. at() throws when
    // the part is missing, so the test cannot go on with empty bytes.
    const QByteArray& document = parts.at(QStringLiteral("word/document.xml"));
    QStringList headings;
    QStringList texts;
    for (const ParagraphSeen& paragraph : ParagraphsOf(document)) {
        texts << paragraph.text;
        if (paragraph.style == QLatin1String("Heading1"))
            headings << paragraph.text;
    }
    // mid(6, 1) takes the seventh heading alone. With fewer headings it gives an empty list, so
    // the comparison fails without an index going out of range.
    EXPECT_EQ(headings.mid(6, 1), QStringList{QStringLiteral("七、采用降水方案（自定义布井）")});
    const QString all = texts.join(u'\n').replace(QChar::Nbsp, u' ');
    // The entries with line breaks cover neighbouring cells, so they check the order of the
    // columns as well as the values. The numbers hang together: 5217.2 shared by 4 wells is 1304.3
    // each, and that is above the limit of 576, which is why the verdict is a failure.
    for (const char* line : {"自定义布井\n2234.92\n5217.2\n4\n1304.3\n", "\nJ4\n20\n20\n12.5784\n14.5784\n",
                             "结论：自定义布井 4 口降水井（另设备用井 1 口），每井设计流量 1304.30 m³/d",
                             "验算不满足要求：单井设计流量 qd 大于单井流量上限 qlim = 576 m³/d"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line;
    EXPECT_EQ(AttributesOf(document, QStringLiteral("docPr"), QStringLiteral("name"), QString()),
              (QStringList{QStringLiteral("drawdown-map"), QStringLiteral("custom-plan"),
                           QStringLiteral("custom-map"), QStringLiteral("plan")}));
}

// The page numbers are Word's fields, beside the program's name.
TEST_F(DocxPackageTest, FooterNumbersThePages)
{
    const QByteArray& footer = Part("word/footer1.xml");
    // The instruction text is compared with its surrounding spaces, as written in the part. The
    // order gives the page number first and the number of pages second.
    EXPECT_EQ(AttributesOf(footer, QStringLiteral("fldSimple"), QStringLiteral("instr")),
              (QStringList{QStringLiteral(" PAGE "), QStringLiteral(" NUMPAGES ")}));
    const std::vector<ParagraphSeen> lines = ParagraphsOf(footer);
    ASSERT_EQ(lines.size(), 1u);
    // The digits are the stored results of the two fields, read as ordinary text inside them. They
    // are the same in every package, as Word works out the real numbers when it lays out the
    // pages.
    EXPECT_EQ(lines[0].text, model_->creator + QStringLiteral("\t第 1 页 共 1 页"));
    // A4, with the PDF's margins: 25 mm left, 20 top and right, 15 mm below
    // the footer.
    const QByteArray& document = Part("word/document.xml");
    // Word measures in twips, 1440 to the inch, rounded to whole numbers. A width of 210 mm is
    // 11905.5 and becomes 11906, and a margin of 25 mm is 1417.3 and becomes 1417. Each expected
    // list has one entry, so the document must also have just one section.
    EXPECT_EQ(AttributesOf(document, QStringLiteral("pgSz"), QStringLiteral("w")), Names({"11906"}));
    EXPECT_EQ(AttributesOf(document, QStringLiteral("pgSz"), QStringLiteral("h")), Names({"16838"}));
    EXPECT_EQ(AttributesOf(document, QStringLiteral("pgMar"), QStringLiteral("left")), Names({"1417"}));
    EXPECT_EQ(AttributesOf(document, QStringLiteral("pgMar"), QStringLiteral("top")), Names({"1134"}));
    EXPECT_EQ(AttributesOf(document, QStringLiteral("pgMar"), QStringLiteral("footer")), Names({"850"}));
}

// ---- a small document of every kind of block ----

doc::Paragraph P(doc::Style style, const char* markup)
{
    // The text is given in the small markup, so the formula and heading lines below can have
    // italics and subscripts without building runs by hand.
    return {style, doc::FromMarkup(QString::fromUtf8(markup)), doc::Align::Left};
}

// Makes three rows of two cells, the first of them a header row. With the flag set the table is
// ruled, and without it the table only arranges its content.
doc::Table SmallTable(bool ruled)
{
    // The first list gives each column's share of the width, and the shares add up to one. The
    // rows start empty and are added below.
    doc::Table table{{0.5, 0.5}, {}, 1, ruled, false};
    for (const char* row : {"名称", "A", "B"})
        table.rows.push_back(
            {{doc::FromMarkup(QString::fromUtf8(row))}, {doc::FromMarkup(QStringLiteral("1"))}});
    return table;
}

// One section with four groups, chosen so that each rule about keeping together has a case: a step
// ending in a table, a caption alone in its group, a table followed by its caption, and closing
// text. The tests below count paragraphs, rows and bold runs exactly, so a change here changes
// their expected numbers.
doc::Document SmallDocument()
{
    doc::Document document{QStringLiteral("标题"), QStringLiteral("Pitwell 9.9.9"), {}};
    doc::Section section;
    doc::Group step;
    step.blocks.emplace_back(P(doc::Style::Heading2, "（1）等效半径 <i>r</i><sub>0</sub>"));
    step.blocks.emplace_back(P(doc::Style::Formula, "<i>A</i> = 10 m<sup>2</sup> − 1"));
    step.blocks.emplace_back(SmallTable(true));
    section.groups.push_back(std::move(step));
    doc::Group captioned;
    captioned.blocks.emplace_back(P(doc::Style::Caption, "表 1"));
    // The caption is the only block of its group, so the table it belongs to starts the next one.
    // The link has to hold across the boundary between the groups.
    section.groups.push_back(std::move(captioned));
    doc::Group layout;
    layout.blocks.emplace_back(SmallTable(false));
    layout.blocks.emplace_back(P(doc::Style::Caption, "表 2"));  // under its table
    section.groups.push_back(std::move(layout));
    doc::Group text;
    text.blocks.emplace_back(P(doc::Style::Body, "<b>正文</b>"));
    section.groups.push_back(std::move(text));
    document.sections.push_back(std::move(section));
    return document;
}

// Every paragraph of a group but its last keeps with the next, the rows of
// a table inside a group included; the last row of a group's last table
// does not; a caption that ends its group keeps with the table that
// follows, but one under its table holds nothing after it.
TEST(DocxKeepTogether, GroupsAndCaptionsKeepWithTheNext)
{
    // Cells count as paragraphs here, so the document gives 2 for the step, 6 for its table, 1
    // caption, 6 for the second table, 1 caption under it and 1 line of text, 17 in all.
    const Parts parts = PackageOf(SmallDocument());
    const std::vector<ParagraphSeen> paragraphs = ParagraphsOf(parts.at(QStringLiteral("word/document.xml")));
    struct Expected {
        const char* text;
        bool keepNext;
    };
    // The two tables differ in their last row. The first table ends its group, so its last row
    // lets go of what follows. The second has its caption below it in the same group, so its last
    // row holds on and the caption is the one that lets go.
    const Expected expected[] = {
        {"（1）等效半径 r0", true},
        {"A = 10 m2 − 1", true},  // the step's heading and line
        {"名称", true},
        {"1", true},  // the table ending the group: header row,
        {"A", true},
        {"1", true},  // middle row,
        {"B", false},
        {"1", false},    // last row
        {"表 1", true},  // a caption alone in its group
        {"名称", true},
        {"1", true},  // the layout table
        {"A", true},
        {"1", true},
        {"B", true},
        {"1", true},
        {"表 2", false},  // a caption under its table
        {"正文", false},  // the last paragraph
    };
    // Both arrays are read with one index, so they must be of equal length before the loop starts.
    ASSERT_EQ(paragraphs.size(), std::size(expected));
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        EXPECT_EQ(paragraphs[i].text, QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(paragraphs[i].keepNext, expected[i].keepNext) << i << ": " << expected[i].text;
    }
}

// Italics, subscripts and superscripts as run properties; a ruled table
// with lines and a repeated bold header row, a layout table without lines;
// no row splits across pages.
TEST(DocxRuns, FormsTablesAndRows)
{
    const Parts parts = PackageOf(SmallDocument());
    const QByteArray& document = parts.at(QStringLiteral("word/document.xml"));
    // One of each, in document order: the 0 of the step's heading and the 2 of the square metres
    // in its formula.
    EXPECT_EQ(AttributesOf(document, QStringLiteral("vertAlign"), QStringLiteral("val")),
              (QStringList{QStringLiteral("subscript"), QStringLiteral("superscript")}));
    // Counts raw text, so it depends on the w prefix and on the element being written in its short
    // form without attributes.
    EXPECT_EQ(document.count("<w:i/>"), 2);  // r in the heading, A in the line
    // The header rows of both tables and the bold word of the text.
    EXPECT_EQ(document.count("<w:b/>"), 2 * 2 + 1);
    // One header row in each table. The mark makes Word repeat the row at the top of every page
    // the table reaches.
    EXPECT_EQ(document.count("<w:tblHeader/>"), 2);
    // Two tables of three rows each, header rows included.
    EXPECT_EQ(document.count("<w:cantSplit/>"), 6);
    const QStringList borders = AttributesOf(document, QStringLiteral("insideH"), QStringLiteral("val"));
    // The first table is the ruled one. The second states that it has no line, where leaving the
    // setting out could let one come from a style.
    EXPECT_EQ(borders, (QStringList{QStringLiteral("single"), QStringLiteral("nil")}));
    // Word wants a paragraph last.
    EXPECT_TRUE(document.contains("</w:p><w:sectPr"));
}

// A cell that spans columns is one cell of Word's grid spanning them, as
// wide as they are together.
TEST(DocxRuns, ASpannedCellCoversItsColumns)
{
    doc::Document document = SmallDocument();
    // Three columns of unequal shares, so that a spanned width taken from the wrong columns would
    // not come out right by chance.
    doc::Table table{{0.2, 0.3, 0.5}, {}, 1, true, false};
    table.rows.push_back({{doc::FromMarkup(QStringLiteral("方案"))},
                          {doc::FromMarkup(QStringLiteral("Q"))},
                          {doc::FromMarkup(QStringLiteral("n"))}});
    // The second row has two cells for three columns. The 2 is the number of columns its second
    // cell covers, so the row still fills the grid.
    table.rows.push_back({{doc::FromMarkup(QStringLiteral("推荐方案"))},
                          {doc::FromMarkup(QStringLiteral("无推荐方案。")), {}, 2}});
    // Added to the last group, so that its cells are the last ones in the document and their
    // widths can be taken from the end of the list.
    document.sections.front().groups.back().blocks.emplace_back(std::move(table));
    const Parts parts = PackageOf(document);
    const QByteArray& xml = parts.at(QStringLiteral("word/document.xml"));
    EXPECT_EQ(AttributesOf(xml, QStringLiteral("gridSpan"), QStringLiteral("val")),
              QStringList{QStringLiteral("2")});
    const QStringList widths = AttributesOf(xml, QStringLiteral("tcW"), QStringLiteral("w"));
    ASSERT_GE(widths.size(), 5);
    // The five widths are the three cells of the first row followed by the two of the second.
    // Index 3 must equal index 0, and index 4 must equal indexes 1 and 2 together. The comparison
    // is in whole twips with no tolerance, so the spanned width has to agree with the rounded
    // widths of its columns.
    const QStringList last = widths.mid(widths.size() - 5);
    EXPECT_EQ(last[3].toInt(), last[0].toInt());
    EXPECT_EQ(last[4].toInt(), last[1].toInt() + last[2].toInt());
}

// A figure with no size cannot be drawn: no package.
// Whatever a design file's texts hold, every part is well-formed XML: half
// a character pair, a non-character, control characters, markup.
TEST(DocxTexts, HostileTextsStillMakeWellFormedParts)
{
    files::Design design = WorkedSheet().design;
    // The first half of a surrogate pair with no second half after it. On its own it is not a
    // character and has no valid UTF-8 form.
    design.project.name = QStringLiteral("A") + QChar(0xD83D) + QStringLiteral("B");
    // XML 1.0 allows neither U+FFFE nor U+0001, not even written as a character reference, so
    // escaping cannot make them acceptable. The line break, in contrast, is a legal character.
    design.project.client = QStringLiteral("甲") + QChar(0xFFFE) + QChar(0x0001) + QStringLiteral("\n乙");
    // Looks like an element, an entity and the end of a CDATA section, a sequence that may not
    // stand unescaped in ordinary text.
    design.project.location = QStringLiteral("<w:p>&amp;]]>");
    // The second half of a pair, this time in a text that is meant to hold a number.
    design.texts[0] = QStringLiteral("60") + QChar(0xDC00);
    const Parts parts = PackageOf(SheetModel(MakeSheet(design, QString(), QDate(2026, 1, 2))));
    // A refused package would come back empty and leave the loop with nothing to check.
    ASSERT_FALSE(parts.empty());
    for (const auto& [name, bytes] : parts) {
        if (!name.endsWith(QLatin1String(".xml")))
            continue;
        QXmlStreamReader reader(bytes);
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << name.toStdString() << ": " << reader.errorString().toStdString();
    }
    // The text has to appear in Word as it was typed. The ampersand of an entity that was already
    // in the input is therefore escaped once more, and the input is not taken for finished XML.
    EXPECT_TRUE(parts.at(QStringLiteral("word/document.xml")).contains("&lt;w:p&gt;&amp;amp;]]&gt;"));
}

TEST(DocxFigures, AFigureWithoutASizeMakesNoPackage)
{
    doc::Document document = SmallDocument();
    // The drawing function is valid and does nothing, so the size is the only reason for a
    // refusal.
    document.sections.front().groups.front().blocks.emplace_back(
        doc::Figure{QStringLiteral("empty"), QSizeF(0, 0), [](QPainter&, const QRectF&, double) {}});
    // Calls DocxBytes directly, because PackageOf would record a missing package as a failure, and
    // here it is the expected result.
    EXPECT_FALSE(DocxBytes(document).has_value());
}

// Written through the export as the other formats, and alike each time.
TEST(DocxExport, WritesTheSameWordDocumentEachTime)
{
    const QTemporaryDir folder;
    const Sheet sheet = WorkedSheet();
    // The extension is in capitals and the name in Chinese, so the choice of format has to ignore
    // case and the file has to be written under a name outside ASCII.
    const QString path = folder.filePath(QStringLiteral("计算书.DOCX"));
    // The returned optional holds a value when the export fails, so an empty one means success.
    ASSERT_FALSE(ExportSheet(path, sheet).has_value());
    const QByteArray written = test_support::FileTest::Contents(path);
    // The signature of a local file header, with which a ZIP archive that has entries begins.
    EXPECT_TRUE(written.startsWith("PK\x03\x04"));
    EXPECT_TRUE(Unzip(written).has_value());
    // Builds the package a second time from the same sheet and compares every byte. A clock time
    // or a random id written into a part or into the archive could make the two differ.
    EXPECT_EQ(DocxBytes(SheetModel(sheet)), std::optional(written));
}

// ---- one style for the Word document and the PDF ----

// What Word's styles part says of each paragraph style: the document's
// defaults (under the empty id) and each style's own settings.
struct WordLook {
    // An optional that is empty means that the style does not set the property itself. The
    // comparison can then fall back on the document defaults, which a plain zero would not allow.
    // Sizes here are in half-points, and the distances below are in twips, twenty to the point.
    std::optional<double> halfPoints;
    bool bold = false;
    std::optional<QString> eastAsia;
    std::optional<double> indentTwips;
    std::optional<double> beforeTwips;
    std::optional<double> afterTwips;
};

// Makes one pass through the styles part and files each setting under the style whose element was
// opened last. The defaults stand before the first style, so they are collected under the empty
// id.
std::map<QString, WordLook> WordLooks(const QByteArray& styles)
{
    std::map<QString, WordLook> looks;
    QString style;
    QXmlStreamReader reader(styles);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const auto number = [&](const char* name) {
            return attributes.value(kW, QLatin1String(name)).toDouble();
        };
        // Looked up before the branches, so on a style element it still refers to the previous
        // style, and that branch only moves the id on. The settings that follow are looked up
        // afresh under the new id.
        WordLook& look = looks[style];
        if (reader.name() == u"style") {
            style = attributes.value(kW, QStringLiteral("styleId")).toString();
        } else if (reader.name() == u"sz") {
            look.halfPoints = number("val");
        } else if (reader.name() == u"b") {
            // The presence of the element is what counts, and its val attribute is not read.
            look.bold = true;
        } else if (reader.name() == u"rFonts") {
            look.eastAsia = attributes.value(kW, QStringLiteral("eastAsia")).toString();
        } else if (reader.name() == u"ind") {
            look.indentTwips = number("left");
        } else if (reader.name() == u"spacing" && attributes.hasAttribute(kW, QStringLiteral("before"))) {
            look.beforeTwips = number("before");
            look.afterTwips = number("after");
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return looks;
}

// The look each style of paragraph has on the sheet, in points, whatever
// the format: the title 小二, section headings 小四, steps, captions and
// text 五号, notes 小五; Hei for the title and the section headings, Song
// for the rest.
struct LookCase {
    // The measures are in points, and the test converts them to the units of each format. The
    // style's id in the Word document serves as the paragraph's text and as the name of the test
    // case too, so each id may occur once.
    doc::Style style;
    const char* wordStyle;
    double points;
    bool bold;
    const char* chinese;  // the Chinese face's name in the Word document
    double above;
    double below;
    double indent;
};

// gtest finds this function by its name and prints the style's id in its messages. Without it, the
// parameter would be shown as raw bytes.
void PrintTo(const LookCase& c, std::ostream* out)
{
    *out << c.wordStyle;
}

class SheetStyleTest : public testing::TestWithParam<LookCase> {};

// A paragraph of one style looks the same in the Word document's styles
// and in the text document behind the PDF, the printout and the ODT.
TEST_P(SheetStyleTest, WordAndPdfGiveAParagraphTheSameLook)
{
    const LookCase& expected = GetParam();
    // One string in two roles: the text of the only paragraph, which makes the result easy to
    // recognize, and the key for finding the style in the styles part.
    const QString text = QString::fromLatin1(expected.wordStyle);
    doc::Document document{QStringLiteral("标题"), QStringLiteral("Pitwell 9.9.9"), {}};
    // The nested braces build one section with one group with one paragraph, so the first block on
    // either side is the one under test.
    document.sections.push_back({{{{doc::Paragraph{expected.style, {{text}}, doc::Align::Left}}}}});

    const Parts parts = PackageOf(document);
    std::map<QString, WordLook> looks = WordLooks(parts.at(QStringLiteral("word/styles.xml")));
    // Looking up a missing id inserts an entry, which is why the map is not const. References into
    // a std::map stay valid on insertion, so this one survives the next lookup.
    const WordLook& defaults = looks[QString()];
    const WordLook& word = looks[text];
    // A size the style does not set is taken from the defaults, and zero stands for a size set in
    // neither place. For the title, 18 points are 36 half-points.
    EXPECT_EQ(word.halfPoints.value_or(defaults.halfPoints.value_or(0)), expected.points * 2);
    EXPECT_EQ(word.bold, expected.bold);
    EXPECT_EQ(word.eastAsia.value_or(defaults.eastAsia.value_or(QString())),
              QString::fromUtf8(expected.chinese));
    // A style without an indent counts as having none. The formula's 20 points are 400 twips.
    EXPECT_EQ(word.indentTwips.value_or(0), expected.indent * 20);
    // Here the optional itself is compared, so a style that leaves its spacing unset fails even
    // when the expected distance is zero. Each style has to state both distances.
    EXPECT_EQ(word.beforeTwips, expected.above * 20);
    EXPECT_EQ(word.afterTwips, expected.below * 20);
    const std::vector<ParagraphSeen> paragraphs = ParagraphsOf(parts.at(QStringLiteral("word/document.xml")));
    ASSERT_EQ(paragraphs.size(), 1u);
    // Normal is the style a paragraph has when it names none, so the document leaves the reference
    // out.
    EXPECT_EQ(paragraphs[0].style, text == QLatin1String("Normal") ? QString() : text);

    // Laid out for the screen, 96 pixels to the inch.
    const double pixels = 96.0 / 72;
    const auto rendered = RenderTextDocument(document, Figure::Picture);
    ASSERT_NE(rendered, nullptr);
    const QTextBlock block = rendered->begin();
    ASSERT_EQ(block.text(), text);
    // The format is taken from the first piece of text itself, because that is what decides how
    // the letters look, whatever the block sets as its default.
    const QTextCharFormat format = block.begin().fragment().charFormat();
    EXPECT_EQ(format.fontPointSize(), expected.points);
    EXPECT_EQ(format.fontWeight() == QFont::Bold, expected.bold);
    const QStringList families = format.fontFamilies().toStringList();
    EXPECT_TRUE(families.contains(QString::fromUtf8(expected.chinese))) << families.join(u',').toStdString();
    // SimHei must be in the list exactly when the expected face is Hei. This catches a Song style
    // that names the heading face as well, which the check before it would let through.
    EXPECT_EQ(families.contains(QStringLiteral("SimHei")), QString::fromUtf8(expected.chinese) == u"黑体")
        << families.join(u',').toStdString();
    EXPECT_DOUBLE_EQ(block.blockFormat().topMargin(), expected.above * pixels);
    EXPECT_DOUBLE_EQ(block.blockFormat().bottomMargin(), expected.below * pixels);
    EXPECT_DOUBLE_EQ(block.blockFormat().leftMargin(), expected.indent * pixels);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EveryStyle, SheetStyleTest,
    testing::Values(
        LookCase{doc::Style::Title, "Title", 18, true, "黑体", 0, 8, 0},
        LookCase{doc::Style::Heading1, "Heading1", 12, true, "黑体", 10, 3, 0},
        LookCase{doc::Style::Heading2, "Heading2", 10.5, true, "宋体", 4, 1, 0},
        LookCase{doc::Style::Body, "Normal", 10.5, false, "宋体", 3, 3, 0},
        LookCase{doc::Style::Formula, "Formula", 10.5, false, "宋体", 0.5, 0.5, 20},
        LookCase{doc::Style::Caption, "Caption", 10.5, true, "宋体", 6, 3, 0},
        LookCase{doc::Style::Note, "Note", 9, false, "宋体", 2, 2, 0}),
    [](const testing::TestParamInfo<LookCase>& info) { return std::string(info.param.wordStyle); });
// clang-format on

// The PDF's pages and the Word document's sections: A4 with the same
// margins, 25 mm to bind at the left, 20 mm at the top and the right, and
// the footer 15 mm above the bottom edge with 24 points of the text area.
TEST(SheetStyle, WordAndPdfShareThePage)
{
    // The PDF goes to memory, as only the writer's page layout is examined and not the file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    // The test sets no page size or margins of its own, so the values read afterwards are those
    // that PaintSheet gave the writer.
    ASSERT_FALSE(PaintSheet(WorkedSheet(), pdf).has_value());
    EXPECT_EQ(pdf.pageLayout().pageSize().id(), QPageSize::A4);
    const QMarginsF margins = pdf.pageLayout().margins(QPageLayout::Millimeter);
    EXPECT_NEAR(margins.left(), 25, 0.01);
    EXPECT_NEAR(margins.top(), 20, 0.01);
    EXPECT_NEAR(margins.right(), 20, 0.01);
    EXPECT_NEAR(margins.bottom(), 15, 0.01);

    const Parts parts = PackageOf(SmallDocument());
    const QByteArray& document = parts.at(QStringLiteral("word/document.xml"));
    // Divides twips by 20 for points and by 72 for inches, then multiplies by 25.4 for
    // millimetres: 1417 gives 24.994, within the tolerance of 0.01. If the attribute does not
    // occur exactly once the result is -1, which matches no margin.
    const auto mm = [&](const char* side) {
        const QStringList twips = AttributesOf(document, QStringLiteral("pgMar"), QLatin1String(side));
        return twips.size() == 1 ? twips[0].toDouble() / 20 / 72 * 25.4 : -1.0;
    };
    EXPECT_NEAR(mm("left"), 25, 0.01);
    EXPECT_NEAR(mm("top"), 20, 0.01);
    EXPECT_NEAR(mm("right"), 20, 0.01);
    EXPECT_NEAR(mm("footer"), 15, 0.01);
    // Word measures both the footer and the text's bottom margin from the edge of the page. The
    // text therefore ends 24 points, or 8.47 mm, above the footer's 15 mm, at 23.47 mm in all,
    // while the PDF's own margin stays at 15.
    EXPECT_NEAR(mm("bottom"), 15 + 24 / 72.0 * 25.4, 0.01);
}

// A figure that cannot be made into a picture fails the document that
// would show it: no Word package, no text document for the ODT, rather
// than an empty picture. A figure drawn in strokes needs no picture.
TEST(SheetStyle, AFigureThatCannotBeAPictureFailsTheDocument)
{
    // Each size fails in its own way. Comparisons with a NaN are false, so a test for width at or
    // below zero does not catch it. The last one is a valid positive number, but 1e7 points at 300
    // dpi come to about 41.7 million pixels across.
    const std::pair<const char*, QSizeF> sizes[] = {
        {"no size", QSizeF(0, 0)},
        {"no height", QSizeF(440, 0)},
        {"negative", QSizeF(-440, 250)},
        {"not a number", QSizeF(std::nan(""), 250)},
        {"larger than a picture of a page can be", QSizeF(1e7, 250)},
    };
    for (const auto& [name, size] : sizes) {
        // Made anew for each size, so that a figure from an earlier round cannot be the cause of
        // the refusal.
        doc::Document document = SmallDocument();
        document.sections.front().groups.front().blocks.emplace_back(
            doc::Figure{QStringLiteral("figure"), size, [](QPainter&, const QRectF&, double) {}});
        // The figure was just appended, so it is the last block of the first group. Asking
        // FigurePicture alone first shows that the figure is what makes the two document builders
        // below refuse.
        EXPECT_FALSE(style::FigurePicture(
                         std::get<doc::Figure>(document.sections.front().groups.front().blocks.back()))
                         .has_value())
            << name;
        EXPECT_FALSE(DocxBytes(document).has_value()) << name;
        EXPECT_EQ(RenderTextDocument(document, Figure::Picture), nullptr) << name;
        // The same document with the same figure succeeds when the figure stays a drawing, so the
        // size is an obstacle only where pixels are needed.
        EXPECT_NE(RenderTextDocument(document, Figure::Vector), nullptr) << name;
    }
}

}  // namespace
}  // namespace pitwell::sheet
