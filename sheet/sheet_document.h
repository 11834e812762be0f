// The calculation sheet as a document of its own: what it says, in
// sections of paragraphs, tables and figures kept in groups, with nothing
// about how one format lays it out. The text document behind the PDF, the
// printout and the ODT is rendered from it, and so is the Word document.
#pragma once

#include <QSizeF>
#include <QString>

#include <functional>
#include <variant>
#include <vector>

class QPainter;
class QRectF;

namespace pitwell::sheet::doc {

enum class Script { Normal, Subscript, Superscript };

// A stretch of text in one form. The face follows from the paragraph's
// style and the character (sheet_style.h): Latin letters, digits and
// symbols in the serif face, Chinese in Song, or Hei in headings.
// Variables are italic; constants, units and function names upright.
struct Run {
    QString text;
    bool italic = false;
    bool bold = false;
    Script script = Script::Normal;

    friend bool operator==(const Run&, const Run&) = default;
};
using Runs = std::vector<Run>;

// The runs of a line written in a small markup: <i>, <b>, <sub> and <sup>
// (nested as in HTML) and the entities &lt; &gt; &amp; &quot; &#39; &nbsp;. Anything else
// is text as it stands.
Runs FromMarkup(const QString& markup);
// All of a paragraph's or a cell's text, without its forms.
QString PlainText(const Runs& runs);

enum class Style {
    Title,     // the sheet's title, centred
    Heading1,  // a section's heading: 一、计算方法
    Heading2,  // a step's name: （3）影响半径 R
    Body,      // a paragraph of text
    Formula,   // a line of a step: indented, in the serif face
    Caption,   // a table's or a figure's caption
    Note,      // a smaller paragraph under a table
};

enum class Align { Left, Centre, Right, Justify };

struct Paragraph {
    Style style = Style::Body;
    Runs runs;
    Align align = Align::Left;
};

struct Cell {
    Runs runs;
    Align align = Align::Left;
    // The columns the cell covers, itself and those to its right: a
    // sentence that stands for a whole row's numbers. A row's spans add up
    // to its table's columns.
    int span = 1;
};

struct Table {
    // Each column's share of the text width; they add up to 1.
    std::vector<double> columnWidths;
    std::vector<std::vector<Cell>> rows;
    int headerRows = 1;  // set bold, repeated on each page a table runs onto
    bool ruled = true;   // false: a layout table with no lines (the header fields)
    bool small = false;  // the style's small size rather than the body's, for many columns
};

// A drawing: drawn with vector strokes where the document is painted (PDF,
// print), as a picture where it is written to a file (ODT, Word).
struct Figure {
    QString name;   // a short ASCII name, for the picture's file: "plan"
    QSizeF points;  // its size on the page
    // Draws the figure inside `area`; `unit` is one typographic point in
    // the device's units, so lines and labels keep their size.
    std::function<void(QPainter& painter, const QRectF& area, double unit)> draw;
};

using Block = std::variant<Paragraph, Table, Figure>;

// Blocks that stay on one page: a step with its formula, numbers and
// result, a caption with its table or figure, a heading with what follows.
// A group taller than a page breaks anyway.
struct Group {
    std::vector<Block> blocks;
};

struct Section {
    std::vector<Group> groups;  // the heading is the first block of the first group
};

struct Document {
    QString title;    // the file's title: 基坑管井降水计算书
    QString creator;  // "Pitwell 1.0.0": the file's creator and each page's footer
    std::vector<Section> sections;
};

}  // namespace pitwell::sheet::doc
