// SPDX-License-Identifier: MIT
// What assistive technology is told of the windows' controls: every control has a name and a
// description of its own (none is announced by its group box's title), the colour panels tell
// their colours as they change, the links are links to their targets, and the controls that
// take no focus can still be worked through their accessible actions, each of which does what
// a click does and returns before any modal window opens; windows, the tool bar, its dividers
// and the strip are announced in their roles, and pictures that are never shown are not listed.

#include "main_window_fixture.h"

#include "about/about_window.h"
#include "platform/shell.h"
#include "preview/preview_window.h"
#include "widgets/link_label.h"
#include "widgets/text_box.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>

using ombrix::about::AboutWindow;
using ombrix::mainwindow::MainWindow;
using ombrix::preview::PreviewWindow;

namespace {

// Ends the test program through qFatal instead of returning null, so the helpers below can chain
// calls on the result without a check. Qt keeps the interface in its own cache; callers must not
// delete it.
QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    if (face == nullptr)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return face;
}

QString nameOf(QObject* object) { return accessible(object)->text(QAccessible::Name); }
QString descriptionOf(QObject* object) { return accessible(object)->text(QAccessible::Description); }

// An object without an action interface yields an empty list, so a test that looks for an action
// in it fails with a message instead of crashing.
QStringList actionsOf(QObject* object)
{
    QAccessibleActionInterface* actions = accessible(object)->actionInterface();
    return actions == nullptr ? QStringList() : actions->actionNames();
}

// Needs an object that has an action interface, as the pointer is used unchecked. The press may
// return before its effect is seen, so callers wait with QTRY_ macros rather than compare at once.
void press(QObject* object) { accessible(object)->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); }

// Every object in the accessible tree under `face`.
void collect(QAccessibleInterface* face, QList<QObject*>& objects)
{
    // Goes depth first and lists a child before its own children; `face` itself is not added. A
    // child that stands for no QObject is added as null, so look for known objects in the result
    // rather than dereferencing its entries.
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        objects.append(child->object());
        collect(child, objects);
    }
}

// A main window with its preview window, as the program has them, the text typed.
struct Windows {
    // Declared before `preview` on purpose: members are built in this order, so the main window
    // exists when the preview window is given it, and destroyed in reverse, so the preview window
    // goes first.
    std::unique_ptr<MainWindow> main = fixture::shownMainWindow();
    std::unique_ptr<PreviewWindow> preview = std::make_unique<PreviewWindow>(main.get());

    explicit Windows(const QString& text)
    {
        // The preview window is handed over before the text is typed and the code generated, so
        // the main window already knows it when a test clicks the preview or style buttons.
        main->setPreviewForm(preview.get());
        fixture::typeText(*main, text);
        // Ctrl+H is the shortcut that the generate button's name gives for HTML; it is sent to the
        // text box, where the user would be typing.
        QTest::keyClick(main->edText, Qt::Key_H, Qt::ControlModifier);
    }
};

// Stands in for the platform's shell: a followed link is noted as its raw bytes, and no browser or
// mail program is started by the test run.
class RecordingShell : public ombrix::platform::Shell {
public:
    void open(const QByteArray& target) override { opened.append(target); }
    QList<QByteArray> opened;
};

// What a control's click handler does, read from what the user sees.
using ClickRan = std::function<bool(const Windows&)>;

} // namespace

// Lets the std::function travel through QTest's data table, which stores its cells by meta type.
// The macro specialises a Qt template, so it has to stand in the global namespace, outside the
// unnamed one.
Q_DECLARE_METATYPE(ClickRan)

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Installed by address, not handed over: the test object keeps ownership, and
        // cleanupTestCase() takes the pointer out again before `shell_` is destroyed.
        ombrix::platform::setShell(&shell_);
    }

    void cleanupTestCase() { ombrix::platform::setShell(nullptr); }

    // QTest runs this before each test function and again before each data row, so a link test
    // sees just the targets opened by its own row.
    void init() { shell_.opened.clear(); }

    void mainWindowControlsHaveNamesOfTheirOwn_data()
    {
        // This column holds object names, which the test passes to findChild(); a control renamed
        // in the window has to be renamed here as well, or its row fails at the null check.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("generate") << "btnHTMLize" << "Сгенерировать HTML (Ctrl+H)";
        QTest::newRow("code type") << "sbtnCodeType" << "Тип кода";
        QTest::newRow("mode") << "btnToggleOmbrixType" << "Переключить режим";
        QTest::newRow("copy") << "btnCopyHTML" << "Скопировать HTML в буфер";
        QTest::newRow("bold") << "btnBld" << "Полужирный текст";
        QTest::newRow("italic") << "btnItl" << "Наклонный текст";
        QTest::newRow("underline") << "btnUndrl" << "Подчеркнутый текст";
        QTest::newRow("preview") << "btnPreview" << "Просмотр омбрикса в браузере";
        QTest::newRow("about") << "btnAbout" << "О программе...";
        QTest::newRow("text") << "edText" << "Текст";
        QTest::newRow("strip") << "SampleImage" << "Образец";
        QTest::newRow("slider") << "MiddleColorPos" << "Положение промежуточного цвета";
        QTest::newRow("start colour") << "begColor" << "Начальный цвет";
        QTest::newRow("end colour") << "endColor" << "Конечный цвет";
        QTest::newRow("middle colour") << "midColor" << "Промежуточный цвет";
        QTest::newRow("code") << "memHTML" << "Код";
    }

    void mainWindowControlsHaveNamesOfTheirOwn()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        const auto window = fixture::shownMainWindow();
        auto* widget = window->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QCOMPARE(nameOf(widget), name);
        QVERIFY2(!descriptionOf(widget).isEmpty(), qPrintable(control));
        // Applies only to a control lying directly in a group box. A control without a name of its
        // own could be announced by the box's title, and this catches a name that merely repeats
        // it.
        if (const auto* group = qobject_cast<QGroupBox*>(widget->parentWidget()))
            QVERIFY(nameOf(widget) != group->title());
    }

    void generateButtonIsNamedByItsCurrentAction()
    {
        const auto window = fixture::shownMainWindow();
        // One button serves both kinds of code, so its accessible name has to follow the choice.
        // BBCode is chosen first and HTML second, because a new window already starts with HTML
        // and choosing that first would change nothing.
        window->bbCodeClick(window->bbCode);
        QCOMPARE(nameOf(window->generateButton), QStringLiteral("Сгенерировать BBCode (Ctrl+B)"));
        window->HTMLClick(window->HTML);
        QCOMPARE(nameOf(window->generateButton), QStringLiteral("Сгенерировать HTML (Ctrl+H)"));
    }

    void panelsAreColourChoosersTellingTheirColour()
    {
        const auto window = fixture::shownMainWindow();
        // The colours a new window starts with. The description is the colour as "#RRGGBB" in
        // upper case, which is also how the change further down is read.
        const std::pair<ombrix::widgets::Panel*, QString> panels[] = {
            {window->begColor, QStringLiteral("#FFFFFF")},
            {window->endColor, QStringLiteral("#000000")},
            {window->midColor, QStringLiteral("#808080")}};
        for (const auto& [panel, colour] : panels) {
            QCOMPARE(accessible(panel)->role(), QAccessible::ColorChooser);
            QCOMPARE(descriptionOf(panel), colour);
            QVERIFY(actionsOf(panel).contains(QAccessibleActionInterface::pressAction()));
        }
        // Three different bytes show that the channels keep their order: 0x12, 0xAB, 0xEF must
        // read "#12ABEF", while red and blue swapped would read "#EFAB12". No new interface is
        // needed; the description follows the panel's present colour.
        window->endColor->setColor(ombrix::rgb(0x12, 0xAB, 0xEF));
        QCOMPARE(descriptionOf(window->endColor), QStringLiteral("#12ABEF"));
    }

    // A screen reader announces a colour chooser by the first object it is labelled by; the
    // group box, also a label, is no name of the panel's own.
    void panelsAreLabelledByTheirNamesAndFocusable()
    {
        const auto window = fixture::shownMainWindow();
        for (ombrix::widgets::Panel* panel : {window->begColor, window->endColor, window->midColor}) {
            // Each entry pairs a labelling object with its relation, and order matters: the first
            // must be a static text bearing the panel's own name. The group box may follow it, but
            // must not come before it.
            const auto labels = accessible(panel)->relations(QAccessible::Label);
            QVERIFY2(!labels.isEmpty(), qPrintable(panel->objectName()));
            QCOMPARE(labels.constFirst().first->text(QAccessible::Name), nameOf(panel));
            QCOMPARE(labels.constFirst().first->role(), QAccessible::StaticText);
            // The state reports the panel as focusable although its Qt focus policy may be
            // NoFocus, as the next test checks for `begColor`. The two are separate: one is what
            // assistive technology is told, the other what Tab and the mouse do.
            QVERIFY(accessible(panel)->state().focusable);
        }
        QVERIFY(accessible(window->btnAbout)->state().focusable);
    }

    void panelsPressActionChoosesItsColour()
    {
        const auto window = fixture::shownMainWindow();
        bool chosen = false;
        // Must be set up before the press, since the handler has to be waiting when the colour
        // dialog opens. It picks a colour and accepts, as a user would, and `chosen` tells the
        // test that this has happened.
        fixture::onNextModal<QColorDialog>(
            [](QColorDialog* dialog) {
                dialog->setCurrentColor(QColor(0x20, 0x40, 0x60));
                dialog->accept();
            },
            &chosen);
        press(window->begColor);
        QTRY_VERIFY(chosen);
        // Waits once more, as the panel takes its colour after the dialog has been accepted, not
        // at the moment `chosen` is set. The bytes 0x20, 0x40, 0x60 read "#204060".
        QTRY_COMPARE(descriptionOf(window->begColor), QStringLiteral("#204060"));
        QCOMPARE(window->begColor->color(), ombrix::rgb(0x20, 0x40, 0x60));
        // Being workable through its action must not have made the panel a stop for the keyboard
        // focus.
        QCOMPARE(window->begColor->focusPolicy(), Qt::NoFocus);
    }

    void toolButtonsArePressedThroughTheirActions()
    {
        const auto window = fixture::shownMainWindow();
        // The text comes first because the next line requires the mode button to be enabled before
        // it is pressed.
        fixture::typeText(*window, QStringLiteral("абв"));
        QVERIFY(window->btnToggleOmbrixType->isEnabled());
        QCOMPARE(window->btnToggleOmbrixType->focusPolicy(), Qt::NoFocus);
        press(window->btnToggleOmbrixType);
        // The checked state alone would not prove enough: a button can flip without its click
        // handler running. The middle colour panel, which appears only in three-colour mode, is
        // therefore checked next.
        QTRY_VERIFY(window->btnToggleOmbrixType->isChecked());
        QTRY_VERIFY(window->midColor->isVisible());  // the click handler ran
    }

    void everyActionOfAToggleRunsItsClick_data()
    {
        using Ran = ClickRan;
        QTest::addColumn<QString>("control");
        // The column's type has to be the very type that QFETCH names in the test, ClickRan; `Ran`
        // is just a shorter alias for it.
        QTest::addColumn<Ran>("clickRan");
        QTest::newRow("mode") << "btnToggleOmbrixType" << Ran([](const Windows& w) {
            return w.main->midColor->isVisible() && w.main->MiddleColorPos->isEnabled();
        });
        QTest::newRow("preview") << "btnPreview" << Ran([](const Windows& w) { return w.preview->isVisible(); });
        // The style buttons are judged by the font of the preview window's panel, so these rows
        // need the preview window that Windows connects to the main one.
        QTest::newRow("bold") << "btnBld" << Ran([](const Windows& w) { return w.preview->FontPanel->font().bold(); });
        QTest::newRow("italic") << "btnItl" << Ran([](const Windows& w) { return w.preview->FontPanel->font().italic(); });
        QTest::newRow("underline") << "btnUndrl"
                                   << Ran([](const Windows& w) { return w.preview->FontPanel->font().underline(); });
    }

    void everyActionOfAToggleRunsItsClick()
    {
        QFETCH(QString, control);
        QFETCH(ClickRan, clickRan);
        QStringList offered;
        {
            // These windows serve only to read the list of actions and are gone at the end of the
            // block, before the loop makes its own.
            const Windows windows(QStringLiteral("абв"));
            offered = actionsOf(windows.main->findChild<QWidget*>(control));
        }
        QVERIFY2(offered.contains(QAccessibleActionInterface::toggleAction()), qPrintable(offered.join(u',')));
        QVERIFY2(offered.contains(QAccessibleActionInterface::pressAction()), qPrintable(offered.join(u',')));
        for (const QString& action : offered) {
            // New windows for each action, because the actions flip a state: "Toggle" followed by
            // "Press" on the same button would leave it unchecked, and the second check would fail
            // though both actions worked.
            const Windows windows(QStringLiteral("абв"));
            auto* button = windows.main->findChild<QToolButton*>(control);
            // The starting state has to be off in both respects. Were the button already checked
            // or the effect already visible, the waits below would pass without the action having
            // done anything.
            QVERIFY(!button->isChecked() && !clickRan(windows));
            accessible(button)->actionInterface()->doAction(action);
            QTRY_VERIFY2(button->isChecked(), qPrintable(action));
            QTRY_VERIFY2(clickRan(windows), qPrintable(action));  // the click handler ran after the flip
        }
    }

    void actionsReturnBeforeTheModalWindowOpens_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("modal");
        // Modal windows are told apart by the class name in their meta object, which includes the
        // namespace.
        QTest::newRow("about") << "btnAbout" << "ombrix::about::AboutWindow";
        QTest::newRow("start colour") << "begColor" << "QColorDialog";
    }

    void actionsReturnBeforeTheModalWindowOpens()
    {
        QFETCH(QString, control);
        QFETCH(QString, modal);
        const auto window = fixture::shownMainWindow();
        bool closed = false;
        fixture::onNextModal<QDialog>([](QDialog* dialog) { dialog->reject(); }, &closed);
        QString opened;
        // Runs once events are processed again, and notes the class of the modal window if one is
        // up at that moment. If none is up yet, `opened` stays empty.
        QTimer::singleShot(0, qApp, [&opened] {
            if (QWidget* shown = QApplication::activeModalWidget())
                opened = QString::fromLatin1(shown->metaObject()->className());
        });
        press(window->findChild<QWidget*>(control));
        // An action that opened the window itself would sit in the dialog's own event loop until
        // the handler above had rejected it, so `closed` would be true by now. Still false means
        // the action returned first.
        QVERIFY2(!closed, "the action returned only after the modal window had come and gone");
        QTRY_VERIFY(closed);
        QCOMPARE(opened.isEmpty() ? modal : opened, modal);
    }

    void windowsAndPartsAreAnnouncedInTheirRoles()
    {
        const Windows windows(QStringLiteral("абв"));
        MainWindow& main = *windows.main;
        // Dividers and the gap carry an empty name: they are announced by role alone. The preview
        // window is listed too, which is why this test uses Windows and not a lone main window.
        const struct {
            QObject* object;
            QAccessible::Role role;
            QString name;
        } parts[] = {
            {&main, QAccessible::Window, QStringLiteral("Омбрикс")},
            {windows.preview.get(), QAccessible::Window, QStringLiteral("Просмотр омбрикса")},
            {main.toolBar, QAccessible::ToolBar, QStringLiteral("Панель инструментов")},
            {main.dividerBeforeCopy, QAccessible::Separator, {}},
            {main.gapBeforeStyles, QAccessible::Separator, {}},
            {main.dividerBeforePreview, QAccessible::Separator, {}},
            {main.dividerBeforeAbout, QAccessible::Separator, {}},
            {main.SampleImage, QAccessible::Graphic, QStringLiteral("Образец")},
            {main.codeBox->viewport(), QAccessible::Client, QStringLiteral("Строки кода")},
            {main.codeBox->verticalScrollBar(), QAccessible::ScrollBar, QStringLiteral("Прокрутка кода по вертикали")},
            {main.codeBox->horizontalScrollBar(), QAccessible::ScrollBar,
             QStringLiteral("Прокрутка кода по горизонтали")},
            {main.mnuCodeType, QAccessible::PopupMenu, QStringLiteral("Тип кода")},
        };
        for (const auto& [object, role, name] : parts) {
            QCOMPARE(accessible(object)->role(), role);
            QCOMPARE(nameOf(object), name);
        }
    }

    void picturesThatAreNeverShownAreNotListed()
    {
        const auto window = fixture::shownMainWindow();
        QList<QObject*> listed;
        // Walks the whole tree from the window down. Being hidden is not the test for being left
        // out: the middle colour panel is hidden now yet must be listed, while the two pictures
        // must not be.
        collect(accessible(window.get()), listed);
        QVERIFY(listed.contains(window->codeBox));
        QVERIFY(listed.contains(window->midColor));  // hidden until three-colour mode, then shown
        QVERIFY(!listed.contains(window->imgHTML));
        QVERIFY(!listed.contains(window->imgBBCode));
    }

    void codeTypeMenuItemsAreCheckableItemsInTheirPlaces()
    {
        const auto window = fixture::shownMainWindow();
        // The menu's and its items' interfaces are fetched once, before the menu is opened, and
        // used again after it has closed, so they also have to stay valid and up to date
        // throughout.
        QAccessibleInterface* menu = accessible(window->mnuCodeType);
        QCOMPARE(menu->childCount(), 2);
        QAccessibleInterface* html = menu->child(0);
        QAccessibleInterface* bbCode = menu->child(1);
        for (int index : {0, 1}) {
            const QAccessibleInterface* item = menu->child(index);
            QCOMPARE(item->role(), QAccessible::MenuItem);
            QVERIFY(item->state().checkable);
            QCOMPARE(item->parent()->object(), window->mnuCodeType);
            QCOMPARE(menu->indexOfChild(item), index);  // a screen reader reads no item without its place
        }
        QCOMPARE(html->text(QAccessible::Name), QStringLiteral("Генерировать HTML"));
        QCOMPARE(bbCode->text(QAccessible::Name), QStringLiteral("Генерировать BBCode"));
        QVERIFY(html->state().checked && !bbCode->state().checked);

        // Opens the menu through the button's action, and the test waits for it to be visible
        // before it works an item in it.
        press(window->sbtnCodeType);
        QTRY_VERIFY(window->mnuCodeType->isVisible());
        // Press must be the sole action offered, although the item is checkable: choosing it is
        // one act that checks it, unchecks the other item, closes the menu and runs the handler.
        QCOMPARE(bbCode->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        bbCode->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(bbCode->state().checked);
        QVERIFY(!html->state().checked);
        QTRY_VERIFY(!window->mnuCodeType->isVisible());  // closed, as a click closes it
        QCOMPARE(nameOf(window->generateButton), QStringLiteral("Сгенерировать BBCode (Ctrl+B)"));  // its handler ran
    }

    // The code box keeps one context menu: our item in it reads the same at every opening.
    void codeBoxMenuItemIsReadInEveryOpening()
    {
        const Windows windows(QStringLiteral("абв"));
        ombrix::widgets::CodeView* code = windows.main->codeBox;
        // The second round is the point of the test: an item's interface left over from the first
        // opening could be invalid or have the wrong parent by then.
        for (int opening = 0; opening < 2; ++opening) {
            // Sent as a keyboard request, the way the Menu key asks for it. The event carries the
            // position twice, in the box's own coordinates and in those of the screen.
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), code->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(code, &request);
            QMenu* menu = nullptr;
            QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
            QAccessibleInterface* shown = accessible(menu);
            QAccessibleInterface* item = shown->child(shown->childCount() - 1);  // ours comes last
            QVERIFY(item != nullptr);
            QCOMPARE(item->object(), windows.main->CopyAsColouredText);
            QVERIFY2(item->isValid(), qPrintable(QString::number(opening)));
            QCOMPARE(item->parent()->object(), menu);
            QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Копировать как цветной текст"));
            menu->close();
            // The next round takes whichever popup is active, so this one must be gone first, or
            // it would be mistaken for the new menu.
            QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        }
    }

    // The Menu key's context menu of either box: every item is read, in its place, at every
    // opening, as the screen reader walks the menu with the arrows.
    void contextMenuItemsAreReadInTheirPlaces_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("text box") << "edText";
        QTest::newRow("code box") << "memHTML";
    }

    void contextMenuItemsAreReadInTheirPlaces()
    {
        QFETCH(QString, box);
        const Windows windows(QStringLiteral("абв"));
        QWidget* control = windows.main->findChild<QWidget*>(box);
        control->setFocus();
        for (int opening = 0; opening < 2; ++opening) {
            QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), control->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(control, &request);
            QMenu* menu = nullptr;
            QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
            QAccessibleInterface* shown = accessible(menu);
            QCOMPARE(shown->role(), QAccessible::PopupMenu);
            const QList<QAction*> items = menu->actions();
            // Separators count as children too. This keeps the two lists in step, so that one
            // index means the same item in the accessible tree and in the menu's actions.
            QCOMPARE(shown->childCount(), items.size());
            for (int index = 0; index < items.size(); ++index) {
                QAccessibleInterface* item = shown->child(index);
                QVERIFY2(item != nullptr && item->isValid(), qPrintable(QString::number(index)));
                QCOMPARE(item->object(), items[index]);
                QCOMPARE(item->parent()->object(), menu);
                QCOMPARE(shown->indexOfChild(item), index);
                // Separators have no text to read. For the rest, the "&" that marks a mnemonic
                // must not be spoken: an action text "&Copy" is expected to be named "Copy".
                if (!items[index]->isSeparator())
                    QCOMPARE(item->text(QAccessible::Name), QString(items[index]->text()).remove(u'&'));
            }
            QTest::keyClick(menu, Qt::Key_Down);  // the first item that works takes the focus
            QVERIFY(menu->activeAction() != nullptr && menu->activeAction()->isEnabled());
            // The screen reader follows the focused state as the arrows move, so the item that the
            // menu holds active must be the one whose interface says it is focused.
            QVERIFY(shown->child(items.indexOf(menu->activeAction()))->state().focused);
            menu->close();
            QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
            // Lets the event loop run once, so a deferred deletion takes place before the next
            // opening and the second round cannot lean on the old menu.
            QTest::qWait(0);  // a menu made for one opening is deleted later
        }
    }

    void sliderTellsTheLetterItPointsAt()
    {
        const auto window = fixture::shownMainWindow();
        // A new window already has a text of three letters. The slider stands on the middle one,
        // counted from 1: letter 2 of 3, and after five letters are typed, letter 3 of 5.
        QCOMPARE(descriptionOf(window->MiddleColorPos), QStringLiteral("Буква 2 из 3"));
        fixture::typeText(*window, QStringLiteral("абвгд"));
        QCOMPARE(descriptionOf(window->MiddleColorPos), QStringLiteral("Буква 3 из 5"));
        QAccessibleValueInterface* value = accessible(window->MiddleColorPos)->valueInterface();
        QVERIFY(value != nullptr);
        // The numeric value and the spoken description have to agree: both give the letter's
        // number counted from 1, not an index from 0.
        QCOMPARE(value->currentValue().toInt(), 3);
    }

    void previewControlsHaveNamesOfTheirOwn_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("colour mode") << "ColorRadioButton" << "Цвет";
        QTest::newRow("picture mode") << "ImageRadioButton" << "Изображение";
        QTest::newRow("picture path") << "ImageNameEdit" << "Фоновый рисунок";
        QTest::newRow("picture button") << "btnOpenImage" << "Выбор фонового рисунка";
        QTest::newRow("background") << "BgColor" << "Цвет фона";
        QTest::newRow("font") << "FontPanel" << "Шрифт";
        QTest::newRow("view") << "ViewBtn" << "Просмотр";
    }

    void previewControlsHaveNamesOfTheirOwn()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        const auto window = fixture::shownMainWindow();
        // Declared after the main window it is given, and so destroyed before it. The test never
        // shows it: names and descriptions must be there without that.
        PreviewWindow preview(window.get());
        auto* widget = preview.findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QCOMPARE(nameOf(widget), name);
        QVERIFY2(!descriptionOf(widget).isEmpty(), qPrintable(control));
    }

    void fontPanelIsAButtonDescribedByItsHint()
    {
        const auto window = fixture::shownMainWindow();
        PreviewWindow preview(window.get());
        // A panel that opens a font window is announced as a button, not as a colour chooser, and
        // is described by its hint. The background panel, in contrast, is described by its colour.
        QCOMPARE(accessible(preview.FontPanel)->role(), QAccessible::Button);
        QCOMPARE(descriptionOf(preview.FontPanel), QStringLiteral("Двойной щелчок на панели откроет окно выбора шрифта!!!"));
        QCOMPARE(descriptionOf(preview.BgColor), QStringLiteral("#FFFFFF"));
    }

    void aboutWindowsPicturesAndLabelsAreDescribed()
    {
        AboutWindow form(nullptr);
        // The casts give the list one element type, QWidget*, since the two members are not
        // declared as plain widgets.
        for (QWidget* control : {static_cast<QWidget*>(form.LogoImage), static_cast<QWidget*>(form.versionLabel)}) {
            QVERIFY2(!nameOf(control).isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(!descriptionOf(control).isEmpty(), qPrintable(control->objectName()));
        }
        // Joined at compile time, so OMBRIX_VERSION has to be a string literal.
        QCOMPARE(nameOf(form.versionLabel), QStringLiteral("Версия " OMBRIX_VERSION));
    }

    void linksAreLinksToTheirTargets_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("target");
        // The target is compared byte for byte, so the subject's space appears percent-encoded as
        // "%20". The version in the subject is written out here and does not come from
        // OMBRIX_VERSION.
        QTest::newRow("mail") << "glLabel1" << "© 2026 Разработчики Ombrix"
                              << QByteArray("mailto:" OMBRIX_AUTHOR_MAIL "?subject=Ombrix%201.3");
        QTest::newRow("web") << "glLabel2" << "Посетить сайт программы" << QByteArray(OMBRIX_WEB_SITE);
    }

    void linksAreLinksToTheirTargets()
    {
        QFETCH(QString, link);
        QFETCH(QString, name);
        QFETCH(QByteArray, target);
        AboutWindow form(nullptr);
        auto* label = form.findChild<ombrix::widgets::TglLabel*>(link);
        QVERIFY(label != nullptr);
        QAccessibleInterface* face = accessible(label);
        QCOMPARE(face->role(), QAccessible::Link);
        QCOMPARE(face->text(QAccessible::Name), name);
        QVERIFY2(face->text(QAccessible::Description).contains(QString::fromUtf8(target)),
                 qPrintable(face->text(QAccessible::Description)));
        QVERIFY(face->state().linked);

        press(label);
        // Compares the whole list, so a press that opened the link twice fails just as one that
        // opened a wrong target does.
        QTRY_COMPARE(shell_.opened, QList<QByteArray>{target});
    }

    // Tabbed into, the text box is told as focused before any caret move, as Qt's line edit is:
    // a caret event that moves nothing would make a screen reader skip the box's name.
    void tabIntoTheTextBoxMovesNoCaretBeforeItsFocus()
    {
        // The bridge comes up once it has reached the accessibility bus; the offscreen platform has none.
        if (QGuiApplication::platformName() == QLatin1String("offscreen")
            || !QTest::qWaitFor([] { return QAccessible::isActive(); }, 3000))
            QSKIP("no accessibility bridge on this platform; this runs on X11 with an accessibility bus");
        // Both edits are created without a parent and handed to the helper, whose window adopts
        // and deletes them. The plain QLineEdit sets the measure, so the expectation follows the
        // Qt in use instead of a fixed number of events.
        const QList<QAccessible::Event> ofBox = eventsOfTabbingInto(new ombrix::widgets::TextBox(nullptr));
        const QList<QAccessible::Event> ofReference = eventsOfTabbingInto(new QLineEdit);
        QVERIFY(ofReference.contains(QAccessible::Focus));
        // Has to come before the next check: without a focus event indexOf() gives -1, and mid(0,
        // -1) would take the whole list instead of the part before the focus.
        QVERIFY(ofBox.contains(QAccessible::Focus));
        // For the events Focus, TextCaretMoved the index is 0, the part before it is empty and the
        // count is 0. In the opposite order that part would hold one caret event and the test
        // would fail.
        QCOMPARE(ofBox.mid(0, ofBox.indexOf(QAccessible::Focus)).count(QAccessible::TextCaretMoved), 0);
        QCOMPARE(ofBox.count(QAccessible::TextCaretMoved), ofReference.count(QAccessible::TextCaretMoved));
    }

private:
    // What assistive technology is told of `edit` (holding "Привет") as Tab brings the focus to
    // it from a button.
    template <class Edit>
    static QList<QAccessible::Event> eventsOfTabbingInto(Edit* edit)
    {
        QWidget window;
        auto* before = new QPushButton(QStringLiteral("a"), &window);
        // Makes the local window the owner of the edit, so the caller's pointer is dead once this
        // function returns. Setting a parent also hides a widget, so it has to happen before
        // show().
        edit->setParent(&window);
        edit->setText(QStringLiteral("Привет"));
        edit->setGeometry(0, 30, 100, 21);
        window.show();
        window.activateWindow();
        // Without an active window neither setFocus() nor Tab moves the focus, and the recording
        // would say nothing about the edit.
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window never became active");
        before->setFocus();
        recorded().clear();
        // Installed only around the key press, after the button has its focus and the list is
        // cleared, so no event of the setup is counted. While it is in place it receives the
        // updates instead of the bridge; the former handler is put back straight after.
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&recordEvent);
        QTest::keyClick(before, Qt::Key_Tab);
        QAccessible::installUpdateHandler(previous);
        // Confirms that Tab did arrive in the edit and selected its text, as it does in a line
        // edit. Otherwise the recorded events would describe something else.
        if (!edit->hasFocus() || edit->selectedText() != QStringLiteral("Привет"))
            qFatal("Tab did not select the text in the edit");
        QList<QAccessible::Event> events;
        for (const auto& [object, type] : recorded()) {
            // The button losing the focus may report events as well; these are left out by
            // comparing the object.
            if (object == edit)
                events.append(type);
        }
        return events;
    }
    // Kept in a function's static, as the update handler is a plain function pointer and can reach
    // no member of the test object. It outlives a single recording and therefore has to be cleared
    // before the next.
    static QList<std::pair<QObject*, QAccessible::Event>>& recorded()
    {
        static QList<std::pair<QObject*, QAccessible::Event>> events;
        return events;
    }
    // Copies the object's address and the type, because the event itself need not outlive the
    // call. The address is later only compared, never followed.
    static void recordEvent(QAccessibleEvent* event) { recorded().append({event->object(), event->type()}); }

    RecordingShell shell_;
};

// Creates the application object and runs the slots. The class is declared in this source file, so
// its generated moc code has to be included below it.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
