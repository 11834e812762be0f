#include "form1.h"

#include "error_messages.h"
#include "form1_layout.h"
#include "teal_frame.h"

#include <QGroupBox>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

namespace pitwell::ui {
namespace {

// Captions on teal are black whatever the system's palette: some Windows
// themes (and Wine's) give the text roles a grey that does not read on teal.
void PaintTeal(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, kTeal);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    widget->setPalette(palette);
    // Buttons fill with their Button role by default; options fill teal too.
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

QWidget* MakeControl(const ControlSpec& spec, QWidget* container)
{
    const QString caption = QString::fromUtf8(spec.caption);
    switch (spec.kind) {
    case ControlKind::Frame: {
        auto* frame = new TealFrame(caption, container);
        PaintTeal(frame);
        return frame;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(spec.caption ? caption : NotesText(), container);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setMargin(0);
        PaintTeal(label);
        return label;
    }
    case ControlKind::TextBox: {
        auto* box = new QLineEdit(container);
        // No limit of our own; the input boxes get the design file's below.
        box->setMaxLength(std::numeric_limits<int>::max());
        // Black on white, the colours of a box on a standard desktop.
        QPalette palette = box->palette();
        palette.setColor(QPalette::Active, QPalette::Text, Qt::black);
        palette.setColor(QPalette::Inactive, QPalette::Text, Qt::black);
        palette.setColor(QPalette::Active, QPalette::Base, Qt::white);
        palette.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
        box->setPalette(palette);
        return box;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(caption, container);
        // Enter and Esc press no button of this window.
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    case ControlKind::Option: {
        auto* option = new QRadioButton(caption, container);
        PaintTeal(option);
        return option;
    }
    }
    return nullptr;
}

// Focus moves in ascending tab index; Qt passes over hidden controls and
// closes the chain from the last back to the first.
void SetTabOrder(const QHash<QString, QWidget*>& controls)
{
    std::vector<const ControlSpec*> focusable;
    for (const ControlSpec& spec : Controls()) {
        if (spec.kind != ControlKind::Frame && spec.kind != ControlKind::Label)
            focusable.push_back(&spec);
    }
    std::sort(focusable.begin(), focusable.end(),
              [](const ControlSpec* a, const ControlSpec* b) { return a->tabIndex < b->tabIndex; });
    for (std::size_t i = 1; i < focusable.size(); ++i) {
        QWidget::setTabOrder(controls.value(QString::fromLatin1(focusable[i - 1]->name)),
                             controls.value(QString::fromLatin1(focusable[i]->name)));
    }
}

QIcon WindowIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/pitwell/pitwell-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/pitwell/pitwell-32.png"), QSize(32, 32));
    return icon;
}

}  // namespace

Form1::Form1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(kWindowName));
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    setWindowIcon(WindowIcon());
    setFont(DefaultFont());
    resize(TwipsToPixels(kClientWidthTwips), TwipsToPixels(kClientHeightTwips));
    CreateControls();
    ConnectHandlers();
    CreateFileActions();
    CreateProjectAction();
    CreateSheetActions();
    Run(&Form1::Form_Load);
}

template <typename T> T* Form1::Control(const char* name) const
{
    return findChild<T*>(QString::fromLatin1(name));
}

void Form1::CreateControls()
{
    QHash<QString, QWidget*> controls;
    for (const ControlSpec& spec : Controls()) {
        QWidget* container = spec.container ? controls.value(QString::fromLatin1(spec.container)) : this;
        QWidget* control = MakeControl(spec, container);
        control->setObjectName(QString::fromLatin1(spec.name));
        control->setGeometry(PixelRect(spec));
        if (spec.fontPixels != kDefaultFontPixels)
            control->setFont(FontOfPixels(spec.fontPixels));
        controls.insert(control->objectName(), control);
    }
    for (const ControlSpec& spec : Controls()) {
        if (spec.buddy)
            Control<QLabel>(spec.name)->setBuddy(controls.value(QString::fromLatin1(spec.buddy)));
    }
    SetTabOrder(controls);

    Frame1 = Control<QGroupBox>("Frame1");
    Frame2 = Control<QGroupBox>("Frame2");
    Frame3 = Control<QGroupBox>("Frame3");
    Label12 = Control<QLabel>("Label12");
    Command1 = Control<QPushButton>("Command1");
    Command3 = Control<QPushButton>("Command3");
    Command4 = Control<QPushButton>("Command4");
    Command5 = Control<QPushButton>("Command5");
    Command6 = Control<QPushButton>("Command6");
    Option1 = Control<QRadioButton>("Option1");
    Option2 = Control<QRadioButton>("Option2");
    Option3 = Control<QRadioButton>("Option3");
    Option4 = Control<QRadioButton>("Option4");
    Text1 = Control<QLineEdit>("Text1");
    Text2 = Control<QLineEdit>("Text2");
    Text3 = Control<QLineEdit>("Text3");
    Text4 = Control<QLineEdit>("Text4");
    Text5 = Control<QLineEdit>("Text5");
    Text6 = Control<QLineEdit>("Text6");
    Text7 = Control<QLineEdit>("Text7");
    Text8 = Control<QLineEdit>("Text8");
    Text9 = Control<QLineEdit>("Text9");
    Text10 = Control<QLineEdit>("Text10");
    Text11 = Control<QLineEdit>("Text11");
    Text12 = Control<QLineEdit>("Text12");
    Text13 = Control<QLineEdit>("Text13");
    Text14 = Control<QLineEdit>("Text14");
    for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
        inputBoxes_[i] = Control<QLineEdit>(kInputBoxes[i].box);
        inputBoxes_[i]->setMaxLength(static_cast<int>(files::kMaxInputTextLength));
    }
    for (std::size_t i = 0; i < kResultBoxes.size(); ++i)
        resultBoxes_[i] = Control<QLineEdit>(kResultBoxes[i].box);
}

void Form1::ConnectButton(const char* name, Handler handler)
{
    connect(Control<QPushButton>(name), &QPushButton::clicked, this, [this, handler] { Run(handler); });
}

// An option's handler runs once for each click, by mouse or by keyboard
// (Space, or an arrow key once a type is chosen), also on the option that is
// already selected, so that choosing the same well type again goes on.
// Selecting an option from code runs no handler.
void Form1::ConnectOption(QRadioButton* option, Handler handler)
{
    connect(option, &QRadioButton::clicked, this, [this, handler] { Run(handler); });
}

void Form1::ConnectHandlers()
{
    ConnectButton("Command1", &Form1::Command1_Click);
    ConnectButton("Command2", &Form1::Command2_Click);
    ConnectButton("Command3", &Form1::Command3_Click);
    ConnectButton("Command4", &Form1::Command4_Click);
    ConnectButton("Command5", &Form1::Command5_Click);
    ConnectButton("Command6", &Form1::Command6_Click);
    ConnectButton("Command7", &Form1::Command7_Click);
    ConnectButton("Command8", &Form1::Command8_Click);
    ConnectOption(Option1, &Form1::Option1_Click);
    ConnectOption(Option2, &Form1::Option2_Click);
    ConnectOption(Option3, &Form1::Option3_Click);
    ConnectOption(Option4, &Form1::Option4_Click);
}

// No exception may cross Qt's event loop: whatever escapes a handler ends
// that handler, is reported, and the program goes on.
void Form1::Run(Handler handler)
{
    Run([this, handler] { (this->*handler)(); });
}

void Form1::Run(const std::function<void()>& step)
{
    try {
        step();
    } catch (const CalculationError& error) {
        ReportFailure(vocabulary::CalculationErrorTitle(),
                      vocabulary::CalculationErrorMessage(error, SelectedWellType(), ReadInputs()));
    } catch (const std::exception& error) {
        ReportFailure(vocabulary::UnexpectedErrorTitle(),
                      vocabulary::UnexpectedErrorMessage(QString::fromUtf8(error.what())));
    } catch (...) {
        ReportFailure(vocabulary::UnexpectedErrorTitle(), vocabulary::UnexpectedErrorMessage(QString()));
    }
    UpdateSheetActions();
}

void Form1::ReportFailure(const QString& title, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("ErrorReport"));
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

// The picture is drawn at its own size from the top-left corner, never
// scaled or tiled; beyond it the dialog colour shows.
void Form1::paintEvent(QPaintEvent*)
{
    // Moved to a screen of another scale, the window has the picture drawn
    // for that scale decoded once; at any other paint nothing is decoded.
    if (background_.devicePixelRatio() != BackgroundScale())
        DecodeBackgroundFor(size());
    QPainter painter(this);
    painter.drawPixmap(0, 0, background_);
}

void Form1::resizeEvent(QResizeEvent* event)
{
    DecodeBackgroundFor(size());
    QWidget::resizeEvent(event);
}

// Above 100 % display scaling the picture drawn at twice the size is used
// (Qt scales it to 125 % or 150 %, down from 200 %, which keeps its lines
// and its title sharp); at 100 % the picture drawn at its own size.
qreal Form1::BackgroundScale() const
{
    return devicePixelRatioF() > 1 ? 2 : 1;
}

// Only the part of the picture that the window can show is decoded: at the
// initial size that is 590 x 305 of its 1024 x 768 pixels. A larger window
// decodes the picture again, up to its whole size.
void Form1::DecodeBackgroundFor(const QSize& windowSize)
{
    const qreal scale = BackgroundScale();
    const bool sameScale = background_.devicePixelRatio() == scale;
    const QSize decoded = sameScale ? background_.deviceIndependentSize().toSize() : QSize(0, 0);
    if (sameScale && decoded.width() >= windowSize.width() && decoded.height() >= windowSize.height())
        return;
    QImageReader reader(QString::fromLatin1(scale > 1 ? kBackground2xResource : kBackgroundResource));
    const QSize whole = reader.size() / scale;
    const QSize wanted = windowSize.expandedTo(decoded).boundedTo(whole);
    if (wanted == decoded)
        return;
    reader.setClipRect(QRect(QPoint(0, 0), wanted * scale));
    QImage image = reader.read();
    image.setDevicePixelRatio(scale);
    background_ = QPixmap::fromImage(image);
}

}  // namespace pitwell::ui
