// SPDX-License-Identifier: MIT
// The main window's controls at their places, with their hints, settings and pictures.
#include "mainwindow/main_window.h"

#include "widgets/accessible_role.h"
#include "widgets/font_fit.h"
#include "widgets/form.h"
#include "widgets/pictures.h"
#include "widgets/track_bar.h"

#include <QScrollBar>

using ombrix::widgets::named;
using ombrix::widgets::setAccessibleRole;
using ombrix::widgets::Panel;
using ombrix::widgets::SpeedButton;
using ombrix::widgets::ToolDivider;

namespace ombrix::mainwindow {

namespace {

// Creates the main window's child controls with fixed pixel positions, accessible names and
// starting states. The tool bar and the two groups follow each other from top to bottom, and small
// helpers give controls of one kind the same row and size. The methods fill the window's member
// pointers and connect no handlers. createCodeGroup uses the text box and the slider for the tab
// order, so createTextGroup must have run before it. The generate actions, the mode toggle and the
// copy and style buttons start disabled, until there is text or code for them.
SpeedButton* toolButton(QWidget* bar, const char* name, int left, int width, const QString& hint, bool toggle)
{
    return named(new SpeedButton(bar, hint, toggle), name, QRect(left, 2, width, 22));
}

// All colour panels share the top 73 and the size 23 by 23. MiddleColorPosChange later moves the
// middle one by x alone and relies on this common row.
Panel* colourPanel(QWidget* parent, const char* name, int left, ombrix::TColor colour, const QString& hint)
{
    Panel* panel = named(new Panel(parent, colour), name, QRect(left, 73, 23, 23));
    panel->setToolTip(hint);
    return panel;
}

// What a screen reader announces for a control; an empty description leaves the control's own.
void describe(QWidget* control, const QString& name, const QString& description)
{
    control->setAccessibleName(name);
    if (!description.isEmpty())
        control->setAccessibleDescription(description);
}

// Where the window's font is wider than the layout's (no metric-compatible font installed),
// a smaller size of it, so that no caption and no line of code is cut. The code view keeps
// 2 pixels between its frame and its text.
void fitFonts(QWidget* window, QAbstractScrollArea* code)
{
    // Captions come first: the code view's font is read afterwards, so the lines are measured with
    // whatever font the first step has left there.
    ombrix::widgets::fitCaptions(window);
    ombrix::widgets::keepLinesFitting(code, ombrix::widgets::widestCodeLines(code->font()), 2);
}

// A picture that is never shown, only read: a window of its own that never opens, so that
// it is not among the controls that assistive technology lists in its group.
QLabel* hiddenPicture(QWidget* parent, const char* name, QPoint at, const QString& resource)
{
    // With Qt::Window the label is a top-level window, yet the parent still owns and deletes it.
    // Its position is therefore not a place inside the group.
    QLabel* label = named(new QLabel(parent, Qt::Window), name, QRect(at, QSize(32, 16)));
    label->setPixmap(ombrix::widgets::loadPicture(resource));
    label->hide();
    return label;
}

} // namespace

void MainWindow::createToolBar()
{
    // The items stand edge to edge: each left is the previous left plus its width, as 0 + 23 = 23,
    // 23 + 10 = 33 and 33 + 23 = 56. Widening one means moving everything to its right, and the
    // last ends at 204 + 24 = 228 in a bar 229 wide.
    toolBar = named(new QWidget(this), "ToolBar1", QRect(0, 0, 229, 29));
    setAccessibleRole(toolBar, QAccessible::ToolBar);
    toolBar->setAccessibleName(QStringLiteral("Панель инструментов"));
    // Hint and icon are left out here; the constructor calls linkGenerateButton with an action and
    // a picture once those exist.
    generateButton = toolButton(toolBar, "btnHTMLize", 0, 23, {}, false);
    sbtnCodeType = toolButton(toolBar, "sbtnCodeType", 23, 10, {}, false);
    // The button is only 10 pixels wide, so its icon area has to be narrow as well.
    sbtnCodeType->setIconSize(QSize(4, 16));
    sbtnCodeType->setAccessibleName(QStringLiteral("Тип кода"));
    sbtnCodeType->setAccessibleDescription(QStringLiteral("Выбор типа кода: HTML или BBCode"));
    sbtnCodeType->setIcon(ombrix::widgets::oneImageIcon(ombrix::widgets::loadPicture(QStringLiteral(":/pictures/code_type.png"))));
    btnToggleOmbrixType = toolButton(toolBar, "btnToggleOmbrixType", 33, 23, QStringLiteral("Переключить режим"), true);
    btnToggleOmbrixType->setIcon(ombrix::widgets::fourImageIcon(ombrix::widgets::loadPicture(QStringLiteral(":/pictures/toggle_mode.png"))));
    // Stays disabled until edTextChange sees at least three characters, as the middle colour needs
    // a letter between the two ends.
    btnToggleOmbrixType->setEnabled(false);
    dividerBeforeCopy = named(new ToolDivider(toolBar), "ToolButton1", QRect(56, 2, 8, 22));
    btnCopyHTML = toolButton(toolBar, "btnCopyHTML", 64, 24, QStringLiteral("Скопировать HTML в буфер"), false);
    // A bare widget rather than a ToolDivider; the role set on it presents the gap as a separator
    // to assistive technology.
    gapBeforeStyles = named(new QWidget(toolBar), "ToolButton2", QRect(88, 2, 8, 22));
    setAccessibleRole(gapBeforeStyles, QAccessible::Separator);
    btnBld = toolButton(toolBar, "btnBld", 96, 23, QStringLiteral("Полужирный текст"), true);
    btnItl = toolButton(toolBar, "btnItl", 119, 23, QStringLiteral("Наклонный текст"), true);
    btnUndrl = toolButton(toolBar, "btnUndrl", 142, 23, QStringLiteral("Подчеркнутый текст"), true);
    dividerBeforePreview = named(new ToolDivider(toolBar), "ToolButton3", QRect(165, 2, 7, 22));
    btnPreview = toolButton(toolBar, "btnPreview", 172, 24, QStringLiteral("Просмотр омбрикса в браузере"), true);
    dividerBeforeAbout = named(new ToolDivider(toolBar), "ToolButton4", QRect(196, 2, 8, 22));
    btnAbout = toolButton(toolBar, "btnAbout", 204, 24, QStringLiteral("О программе..."), false);
    btnAbout->setIcon(ombrix::widgets::oneImageIcon(ombrix::widgets::loadPicture(QStringLiteral(":/pictures/about.png"))));

    // These are the four buttons that memHTMLChange switches with the code box's content. They
    // start disabled because the box is still empty.
    const struct {
        SpeedButton* button;
        const char* picture;
    } twoImageButtons[] = {{btnCopyHTML, ":/pictures/copy.png"}, {btnBld, ":/pictures/bold.png"},
                           {btnItl, ":/pictures/italic.png"}, {btnUndrl, ":/pictures/underline.png"}};
    for (const auto& [button, picture] : twoImageButtons) {
        button->setIcon(ombrix::widgets::twoImageIcon(ombrix::widgets::loadPicture(QString::fromLatin1(picture))));
        button->setEnabled(false);
    }
}

void MainWindow::createTextGroup()
{
    textGroup = named(new QGroupBox(QStringLiteral(" Текст и цвета "), this), "GroupBox1", QRect(0, 29, 229, 103));
    edText = named(new ombrix::widgets::TextBox(textGroup), "edText", QRect(6, 16, 216, 21));
    // The strip reaches from the centre of one end panel to the centre of the other: the panels
    // are equally wide and stand at 6 and 199, so the centres lie 199 - 6 = 193 apart, which is
    // the strip's width.
    SampleImage = named(new SampleImageView(textGroup), "SampleImage", QRect(18, 42, 193, 12));
    setAccessibleRole(SampleImage, QAccessible::Graphic);
    MiddleColorPos = named(new ombrix::widgets::TrackBar(textGroup), "MiddleColorPos", QRect(11, 56, 207, 17));
    // The range comes before the value, since setValue clamps to it. 1 to 3 with 2 in the middle
    // is also what edTextChange sets for three letters.
    MiddleColorPos->setRange(1, 3);
    MiddleColorPos->setValue(2);
    // Qt's default page step of 10 would jump over letters; with 1 a page key moves by a single
    // letter.
    MiddleColorPos->setPageStep(1);
    MiddleColorPos->setEnabled(false);
    describe(edText, QStringLiteral("Текст"), QStringLiteral("Текст, который раскрашивается по буквам"));
    describe(SampleImage, QStringLiteral("Образец"), QStringLiteral("Образец цветового перехода"));
    describe(MiddleColorPos, QStringLiteral("Положение промежуточного цвета"), {});
    begColor = colourPanel(textGroup, "begColor", 6, ombrix::clWhite, QStringLiteral("Начальный цвет"));
    endColor = colourPanel(textGroup, "endColor", 199, ombrix::clBlack, QStringLiteral("Конечный цвет"));
    // Created after the end panels, because Qt stacks later siblings on top and the middle panel
    // has to lie above the others when they overlap.
    midColor = colourPanel(textGroup, "midColor", 103, ombrix::clGray, QStringLiteral("Промежуточный цвет"));
    midColor->hide();
    dlgColor = new ombrix::widgets::ColorDialog(this);
    dlgColor->setObjectName(QStringLiteral("dlgColor"));
}

void MainWindow::createCodeGroup()
{
    codeGroup = named(new QGroupBox(QStringLiteral(" Код "), this), "GroupBox2", QRect(0, 132, 229, 181));
    codeBox = named(new ombrix::widgets::CodeView(codeGroup), "memHTML", QRect(5, 15, 217, 160));
    CopyAsColouredText = new QAction(QStringLiteral("Копировать как цветной текст"), codeBox);
    CopyAsColouredText->setObjectName(QStringLiteral("CopyAsColouredText"));
    // memHTMLChange enables it together with the copy and style buttons once the box holds code.
    CopyAsColouredText->setEnabled(false);
    codeBox->addContextAction(CopyAsColouredText);
    describe(codeBox, QStringLiteral("Код"), QStringLiteral("Сгенерированный код, по строке на букву"));
    codeBox->viewport()->setAccessibleName(QStringLiteral("Строки кода"));
    codeBox->verticalScrollBar()->setAccessibleName(QStringLiteral("Прокрутка кода по вертикали"));
    codeBox->horizontalScrollBar()->setAccessibleName(QStringLiteral("Прокрутка кода по горизонтали"));
    imgHTML = hiddenPicture(codeGroup, "imgHTML", QPoint(216, 24), QStringLiteral(":/pictures/gen_html.png"));
    imgBBCode = hiddenPicture(codeGroup, "imgBBCode", QPoint(8, 152), QStringLiteral(":/pictures/gen_bbcode.png"));
    // Each call places its second widget after its first, so the two calls in this order chain
    // text box, slider and code box.
    setTabOrder(edText, MiddleColorPos);
    setTabOrder(MiddleColorPos, codeBox);
    // Comes last here, when the tool bar, both groups and their captions are already in the
    // window.
    fitFonts(this, codeBox);
}

void MainWindow::createActions()
{
    MainActions = new QActionGroup(this);
    MainActions->setObjectName(QStringLiteral("MainActions"));
    // The group only collects the commands; Qt's default policy would be exclusive, which is meant
    // for checkable choices.
    MainActions->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    const auto action = [this](const char* name, const QString& hint, QKeyCombination key) {
        // Giving the group as parent also makes the action a member of it.
        auto* created = new QAction(MainActions);
        created->setObjectName(QString::fromLatin1(name));
        created->setToolTip(hint);
        created->setShortcut(QKeySequence(key));
        // Application-wide: also from the preview window, never while a modal window is open.
        created->setShortcutContext(Qt::ApplicationShortcut);
        // edTextChange enables both actions from two characters on, and a disabled action does not
        // react to its shortcut either.
        created->setEnabled(false);
        // A shortcut works only for an action that has been added to a widget; membership in the
        // group is not enough.
        addAction(created);
        return created;
    };
    GenHTML = action("GenHTML", QStringLiteral("Сгенерировать HTML"), Qt::CTRL | Qt::Key_H);
    GenBbCode = action("GenBbCode", QStringLiteral("Сгенерировать BBCode"), Qt::CTRL | Qt::Key_B);
}

void MainWindow::createCodeTypeMenu()
{
    mnuCodeType = new QMenu(this);
    mnuCodeType->setObjectName(QStringLiteral("mnuCodeType"));
    mnuCodeType->setAccessibleName(QStringLiteral("Тип кода"));
    auto* group = new QActionGroup(mnuCodeType);
    // Checking one item unchecks the other, so the menu shows a single current type.
    group->setExclusive(true);
    HTML = mnuCodeType->addAction(QStringLiteral("Генерировать HTML"));
    bbCode = mnuCodeType->addAction(QStringLiteral("Генерировать BBCode"));
    for (auto [item, name] : {std::pair{HTML, "HTML"}, std::pair{bbCode, "bbCode"}}) {
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        group->addAction(item);
        // A menu item, checked or not: the menu finds its items' places by that role, and a
        // screen reader reads an item whose place it cannot find not at all.
        setAccessibleRole(item, QAccessible::MenuItem);
    }
    // Has to agree with the initial codeType, with FormCreate's setTemplates call and with the
    // action linked in the constructor, which all start with HTML. setChecked does not emit
    // triggered, so HTMLClick does not run.
    HTML->setChecked(true);
}

} // namespace ombrix::mainwindow
