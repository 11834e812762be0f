/*
 * Turns a line of small markup into runs, and runs back into plain text. FromMarkup makes one pass
 * from left to right: a known tag changes the depths kept in Form, a known entity adds its
 * character, and what is neither goes in as it stands. Text gathers until a tag or the end, and is
 * then cut off as a run in the form that held while it was read.
 */
#include "sheet_document.h"

#include <QStringView>

#include <array>
#include <utility>

namespace pitwell::sheet::doc {
namespace {

struct Tag {
    QStringView name;
    bool Run::*flag = nullptr;  // italic or bold; null for a script
    Script script = Script::Normal;
};

constexpr std::array kTags{
    Tag{u"i", &Run::italic},
    Tag{u"b", &Run::bold},
    Tag{u"sub", nullptr, Script::Subscript},
    Tag{u"sup", nullptr, Script::Superscript},
};

// Each entity is read once and passed over whole, so `&amp;lt;` gives the text `&lt;` and not `<`.
constexpr std::array<std::pair<QStringView, QChar>, 6> kEntities{{
    {u"&lt;", u'<'},
    {u"&quot;", u'"'},
    {u"&#39;", u'\''},
    {u"&gt;", u'>'},
    {u"&amp;", u'&'},
    {u"&nbsp;", QChar(0x00A0)},
}};

// The form the markup has reached: how deep inside each tag.
struct Form {
    int italic = 0;
    int bold = 0;
    int subscript = 0;
    int superscript = 0;

    Run Of(QString text) const
    {
        Script script = Script::Normal;
        // A script is one value, not a sum: inside both tags the subscript wins, whichever was
        // opened first.
        if (subscript > 0)
            script = Script::Subscript;
        else if (superscript > 0)
            script = Script::Superscript;
        return Run{std::move(text), italic > 0, bold > 0, script};
    }
    int& Depth(const Tag& tag)
    {
        if (tag.flag == &Run::italic)
            return italic;
        if (tag.flag == &Run::bold)
            return bold;
        return tag.script == Script::Subscript ? subscript : superscript;
    }
};

// The tag `<name>` or `</name>` at `at`, and how long it is.
const Tag* TagAt(QStringView markup, qsizetype at, bool& closing, qsizetype& length)
{
    closing = markup.mid(at).startsWith(u"</");
    const qsizetype nameStart = at + (closing ? 2 : 1);
    for (const Tag& tag : kTags) {
        // The `>` must follow the name at once, so `<br>` is not taken for `<b>`, nor is a tag
        // with attributes taken at all.
        if (markup.mid(nameStart).startsWith(tag.name) &&
            markup.mid(nameStart + tag.name.size()).startsWith(u'>')) {
            // For `</sub>` this is 2 + 3 + 1 = 6 characters.
            length = nameStart + tag.name.size() + 1 - at;
            return &tag;
        }
    }
    return nullptr;
}

}  // namespace

Runs FromMarkup(const QString& markup)
{
    Runs runs;
    Form form;
    QString text;
    // Joins text to the run before it when both have the same form: `a<i></i>b` gives one run,
    // `ab`.
    const auto flush = [&] {
        if (text.isEmpty())
            return;
        Run run = form.Of(std::exchange(text, QString()));
        if (!runs.empty() && runs.back().italic == run.italic && runs.back().bold == run.bold &&
            runs.back().script == run.script)
            runs.back().text += run.text;
        else
            runs.push_back(std::move(run));
    };
    const QStringView view(markup);
    for (qsizetype at = 0; at < view.size();) {
        bool closing = false;
        qsizetype length = 0;
        if (view[at] == u'<') {
            if (const Tag* tag = TagAt(view, at, closing, length)) {
                // Must come before the depth changes, as the text so far belongs to the old form.
                flush();
                int& depth = form.Depth(*tag);
                // A closing tag with no opening one leaves the depth at 0, so a later opening tag
                // still works.
                depth = closing ? std::max(0, depth - 1) : depth + 1;
                at += length;
                continue;
            }
        }
        if (view[at] == u'&') {
            bool found = false;
            for (const auto& [entity, character] : kEntities) {
                if (view.mid(at).startsWith(entity)) {
                    text += character;
                    at += entity.size();
                    found = true;
                    break;
                }
            }
            if (found)
                continue;
        }
        text += view[at];
        ++at;
    }
    flush();
    return runs;
}

QString PlainText(const Runs& runs)
{
    QString text;
    for (const Run& run : runs)
        text += run.text;
    return text;
}

}  // namespace pitwell::sheet::doc
