// SPDX-License-Identifier: MIT
// The About window: its layout, the logo, the hand cursor in the cursor table, the two links
// with their hover colours and shell texts, Esc, and its life as a modal window of the main one.

#include "main_window_fixture.h"

#include "about/about_window.h"
#include "platform/cursor_table.h"
#include "platform/error_reporter.h"
#include "platform/jpeg_image.h"
#include "platform/shell.h"

#include <QBitmap>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

using ombrix::about::AboutWindow;
using ombrix::platform::crHandPoint;
using ombrix::platform::cursors;
using ombrix::widgets::TglLabel;

namespace {

// qRgb gives full alpha, as do the pixels of a Format_RGB32 image, so these can be compared with
// == directly.
const QRgb maroon = qRgb(128, 0, 0);
const QRgb green = qRgb(0, 128, 0);
const QRgb white = qRgb(255, 255, 255);

// Keeps the targets in order instead of opening them. The tests compare the whole list, so a link
// opened twice fails as well as a wrong one.
class RecordingShell : public ombrix::platform::Shell {
public:
    void open(const QByteArray& target) override { opened.append(target); }
    QList<QByteArray> opened;
};

QByteArray resourceBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<AboutWindow> shownAboutForm()
{
    auto form = std::make_unique<AboutWindow>(nullptr);
    form->show();
    // The tests read pixels and send input at once, so the window has to be on the screen first.
    // QVERIFY cannot be used here, because it returns without a value; qFatal ends the run
    // instead.
    if (!QTest::qWaitForWindowExposed(form.get()))
        qFatal("the About window was never exposed");
    return form;
}

// What the window shows inside `area`, as RGB.
QImage shown(QWidget* widget, const QRect& area)
{
    return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts exact matches only. The smoothed edges of letters have mixed colours and are left out, so
// the tests ask whether there are any such pixels and not how many.
int pixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

QImage decodedLogo()
{
    // Decoded by the program's own JPEG class, so that the window can be compared pixel for pixel;
    // another decoder might round some colours differently.
    ombrix::platform::JpegImage logo;
    logo.loadFromMemory(resourceBytes(QStringLiteral(":/about/logo.jpg")));
    return logo.image().convertToFormat(QImage::Format_RGB32);
}

QImage allWhite(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(white);
    return image;
}

// The program's hand: black outline and white inside within the top-left 17 × 22, the
// fingertip on columns 5 and 6 of the top row, the hot spot at the top-left corner.
bool isHandCursor(const QCursor& cursor)
{
    const QImage bitmap = cursor.bitmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage mask = cursor.mask().toImage().convertToFormat(QImage::Format_RGB32);
    // Tested before any pixel is read: a cursor with a standard shape, such as the arrow, has no
    // bitmap of its own and would have no pixels at these places.
    if (cursor.shape() != Qt::BitmapCursor || cursor.hotSpot() != QPoint(0, 0) || bitmap.size() != QSize(32, 32))
        return false;
    // Set bits of a QBitmap become black in the converted image. Black in the mask therefore means
    // that the cursor covers the pixel, and black in the bitmap at the same place means outline
    // and not filling.
    const auto opaque = [&](int x, int y) { return mask.pixel(x, y) == qRgb(0, 0, 0); };
    const auto black = [&](int x, int y) { return opaque(x, y) && bitmap.pixel(x, y) == qRgb(0, 0, 0); };
    int whiteInside = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (opaque(x, y) && (x >= 17 || y >= 22))
                return false;
            whiteInside += opaque(x, y) && !black(x, y) ? 1 : 0;
        }
    }
    // Columns 4 and 7 must be see-through, which makes the fingertip exactly two pixels wide. The
    // count of white pixels rejects an outline with nothing inside it and a hand that is black all
    // over.
    return black(5, 0) && black(6, 0) && !opaque(4, 0) && !opaque(7, 0) && whiteInside > 100;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test, and once for each row of a test with
// data. A slot ending in _data supplies the rows for the test of the same name.
class AboutFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shouldBeAWhiteFixedDialogAtItsPlace();
    void shouldPlaceItsControlsWithTheirTextsAndTips_data();
    void shouldPlaceItsControlsWithTheirTextsAndTips();
    void shouldShowTheLogoAndTheVersionInMaroon();
    void shouldInstallTheHandCursorOnEveryOpeningAndKeepIt();
    void shouldCopeWithABadLogoOrCursor_data();
    void shouldCopeWithABadLogoOrCursor();
    void shouldHandTheShellTheLinksExactText_data();
    void shouldHandTheShellTheLinksExactText();
    void shouldTurnALinkGreenWhileThePointerIsOverIt_data();
    void shouldTurnALinkGreenWhileThePointerIsOverIt();
    void shouldStayOpenOnEscAndCloseWithTheCloseBox();
    void shouldOpenWithTheFocusOnALinkThatTabAndEnterWork_data();
    void shouldOpenWithTheFocusOnALinkThatTabAndEnterWork();
    void shouldOpenModallyFromTheMainWindowAndBeGoneWhenClosed();

private:
    RecordingShell shell;
    QStringList errors;
};

void AboutFormTest::init()
{
    ombrix::platform::setShell(&shell);
    ombrix::platform::setErrorSink([this](const QString& text) { errors.append(text); });
    ombrix::about::setResources({});
    // The cursor table is shared by the whole program and outlives each window. Without this a
    // test would find the hand that an earlier one installed, and its result would depend on the
    // order of the tests.
    cursors().remove(crHandPoint);
    shell.opened.clear();
    errors.clear();
}

void AboutFormTest::cleanup()
{
    ombrix::platform::setShell(nullptr);
    // The sink installed by init() refers to this object, and the shell is one of its members, so
    // both are taken out again when a test ends.
    ombrix::platform::setErrorSink({});
    ombrix::about::setResources({});
}

void AboutFormTest::shouldBeAWhiteFixedDialogAtItsPlace()
{
    const auto form = shownAboutForm();

    QCOMPARE(form->windowTitle(), QStringLiteral("О программе..."));
    QCOMPARE(form->pos(), QPoint(192, 103));
    QCOMPARE(form->size(), QSize(319, 231));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(form->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    // The strip to the right of the logo: 250 + 69 is the window's full width of 319, and 160 is
    // the logo's height.
    QCOMPARE(shown(form.get(), QRect(250, 0, 69, 160)), allWhite(QSize(69, 160)));
    QCOMPARE(form->focusWidget(), form->mailLink);  // so that a screen reader announces the window
}

void AboutFormTest::shouldPlaceItsControlsWithTheirTextsAndTips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("underlined");
    QTest::newRow("LogoImage") << QStringLiteral("LogoImage") << QPoint(0, 0) << QString() << QString() << false;
    QTest::newRow("glLabel1") << QStringLiteral("glLabel1") << QPoint(8, 160)
                              << QStringLiteral("© 2026 Разработчики Ombrix")
                              << QStringLiteral("Написать письмо автору") << true;
    QTest::newRow("glLabel2") << QStringLiteral("glLabel2") << QPoint(8, 184)
                              << QStringLiteral("Посетить сайт программы")
                              << QString::fromUtf8(OMBRIX_WEB_SITE) << true;
    QTest::newRow("Label1") << QStringLiteral("Label1") << QPoint(8, 208)
                            << QStringLiteral("Версия " OMBRIX_VERSION) << QString() << false;
}

void AboutFormTest::shouldPlaceItsControlsWithTheirTextsAndTips()
{
    QFETCH(QString, name);
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    QFETCH(bool, underlined);

    const auto form = shownAboutForm();
    auto* control = form->findChild<QLabel*>(name);

    QVERIFY(control != nullptr);
    QCOMPARE(control->pos(), place);
    QCOMPARE(control->text(), text);
    QCOMPARE(control->toolTip(), tip);
    // The logo's row has an empty text, so the checks of the font and the width do not apply to
    // it.
    if (!text.isEmpty()) {
        QCOMPARE(control->font().pixelSize(), 15);
        QCOMPARE(control->font().underline(), underlined);
        QCOMPARE(control->font().weight(), QFont::Normal);
        QVERIFY(control->width() >= control->fontMetrics().horizontalAdvance(text)); // sized to its text
    }
}

void AboutFormTest::shouldShowTheLogoAndTheVersionInMaroon()
{
    const auto form = shownAboutForm();

    QCOMPARE(form->LogoImage->size(), QSize(250, 160));
    // The grab is taken from the window and not from the logo's control, so it also shows that
    // nothing else is drawn over the picture.
    QCOMPARE(shown(form.get(), QRect(0, 0, 250, 160)), decodedLogo());
    QVERIFY(pixelsOf(shown(form->versionLabel, form->versionLabel->rect()), maroon) > 0);
    QVERIFY(errors.isEmpty());
}

void AboutFormTest::shouldInstallTheHandCursorOnEveryOpeningAndKeepIt()
{
    QVERIFY(!cursors().contains(crHandPoint));

    // The window is destroyed at once; only the entry in the cursor table can remain for the check
    // below.
    shownAboutForm().reset();

    QVERIFY(isHandCursor(cursors().cursor(crHandPoint))); // still there after the window has gone

    // Another cursor takes the hand's place, so the second opening has to install it anew. Merely
    // finding an entry there would leave the cross and fail.
    cursors().set(crHandPoint, QCursor(Qt::CrossCursor));
    const auto second = shownAboutForm();

    QVERIFY(isHandCursor(cursors().cursor(crHandPoint)));
    QVERIFY(isHandCursor(second->mailLink->cursor()));
    QVERIFY(isHandCursor(second->webLink->cursor()));
}

void AboutFormTest::shouldCopeWithABadLogoOrCursor_data()
{
    QTest::addColumn<QByteArray>("logo");
    QTest::addColumn<bool>("cursorFound");
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<bool>("logoShown");
    QTest::addColumn<int>("linkCursor");
    const QByteArray good = resourceBytes(QStringLiteral(":/about/logo.jpg"));
    QByteArray notJpeg = good;
    // A JPEG file starts with the bytes 0xff 0xd8. Only the first is changed, hence the 0x00 0xd8
    // in the expected message.
    notJpeg[0] = '\0';
    QTest::newRow("empty logo: no logo, hand cursor installed")
        << QByteArray() << true << QStringList() << false << int(Qt::BitmapCursor);
    // The cross that the test puts into the table beforehand must survive, so a logo that cannot
    // be read also keeps the hand from being installed.
    QTest::newRow("unreadable logo: error, no logo, cursor left as it was")
        << notJpeg << true << QStringList{QStringLiteral("Not a JPEG file: starts with 0x00 0xd8.")} << false
        << int(Qt::CrossCursor);
    // Here the old entry must not survive: the cross is taken out and the links fall back to the
    // arrow.
    QTest::newRow("no hand cursor: entry removed, arrow")
        << good << false << QStringList() << true << int(Qt::ArrowCursor);
}

void AboutFormTest::shouldCopeWithABadLogoOrCursor()
{
    QFETCH(QByteArray, logo);
    QFETCH(bool, cursorFound);
    QFETCH(QStringList, reported);
    QFETCH(bool, logoShown);
    QFETCH(int, linkCursor);
    QTemporaryDir folder;
    QFile logoFile(folder.filePath(QStringLiteral("logo.jpg")));
    // An empty logo writes 0 bytes, which equals its size, and leaves a file that exists but is
    // empty. That is a different case from a missing file.
    QVERIFY(logoFile.open(QIODevice::WriteOnly) && logoFile.write(logo) == logo.size());
    // Closing writes out what is still buffered, so the window reads the whole file.
    logoFile.close();
    ombrix::about::Resources resources;
    resources.logo = logoFile.fileName();
    if (!cursorFound)
        resources.handCursor = folder.filePath(QStringLiteral("missing.png"));
    ombrix::about::setResources(resources);
    // A cursor that is neither the hand nor the arrow tells the three outcomes apart: replaced by
    // the hand, left as it was, or removed.
    cursors().set(crHandPoint, QCursor(Qt::CrossCursor));

    const auto form = shownAboutForm();

    QCOMPARE(errors, reported);
    QCOMPARE(shown(form.get(), QRect(0, 0, 250, 160)), logoShown ? decodedLogo() : allWhite(QSize(250, 160)));
    QCOMPARE(int(form->mailLink->cursor().shape()), linkCursor);
    QCOMPARE(int(form->webLink->cursor().shape()), linkCursor);
    // The entry is expected with the hand and with the cross, and must be gone only in the row
    // that ends with the arrow.
    QCOMPARE(cursors().contains(crHandPoint), linkCursor != Qt::ArrowCursor);
    QVERIFY(form->isVisible());
}

void AboutFormTest::shouldHandTheShellTheLinksExactText_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("atCorner");
    QTest::addColumn<QByteArray>("target");
    const QByteArray mail = "mailto:" OMBRIX_AUTHOR_MAIL "?subject=Ombrix%201.3";
    QTest::newRow("mail link") << QStringLiteral("glLabel1") << false << mail;
    // The corner of the label need not be covered by a letter, so this row shows that the whole
    // rectangle takes the click.
    QTest::newRow("mail link at its top-left pixel") << QStringLiteral("glLabel1") << true << mail;
    QTest::newRow("web link") << QStringLiteral("glLabel2") << false << QByteArray(OMBRIX_WEB_SITE);
}

void AboutFormTest::shouldHandTheShellTheLinksExactText()
{
    QFETCH(QString, link);
    QFETCH(bool, atCorner);
    QFETCH(QByteArray, target);
    const auto form = shownAboutForm();
    auto* label = form->findChild<TglLabel*>(link);
    QVERIFY(label != nullptr);

    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, atCorner ? QPoint(0, 0) : label->rect().center());

    // A list of one target also proves that a single click opens the link only once.
    QCOMPARE(shell.opened, QList<QByteArray>{target});
    QVERIFY(errors.isEmpty());
}

void AboutFormTest::shouldTurnALinkGreenWhileThePointerIsOverIt_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("mail link") << QStringLiteral("glLabel1");
    QTest::newRow("web link") << QStringLiteral("glLabel2");
}

void AboutFormTest::shouldTurnALinkGreenWhileThePointerIsOverIt()
{
    QFETCH(QString, link);
    const auto form = shownAboutForm();
    auto* label = form->findChild<TglLabel*>(link);
    QVERIFY(label != nullptr);
    // Grabs the label again on each call, so every check below sees its present colour.
    const auto look = [label] { return shown(label, label->rect()); };
    QVERIFY(pixelsOf(look(), maroon) > 0 && pixelsOf(look(), green) == 0);

    // The enter and leave events are sent to the label directly, so the result does not depend on
    // moving the real pointer.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(label, &enter);

    QVERIFY(pixelsOf(look(), green) > 0 && pixelsOf(look(), maroon) == 0);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);

    QVERIFY(pixelsOf(look(), maroon) > 0 && pixelsOf(look(), green) == 0);
}

void AboutFormTest::shouldStayOpenOnEscAndCloseWithTheCloseBox()
{
    const auto form = shownAboutForm();

    // A plain QDialog closes on Esc, so this would fail if the window fell back to that behaviour.
    QTest::keyClick(form.get(), Qt::Key_Escape);

    QVERIFY(form->isVisible());

    QVERIFY(form->close()); // what the close box, the system menu and Alt+F4 ask for

    QVERIFY(!form->isVisible());
}

// A window without a focusable control is not announced by a screen reader, and its links
// could not be opened without the mouse.
void AboutFormTest::shouldOpenWithTheFocusOnALinkThatTabAndEnterWork_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("target");
    const QByteArray mail("mailto:" OMBRIX_AUTHOR_MAIL "?subject=Ombrix%201.3");
    QTest::newRow("mail link by Enter") << 0 << int(Qt::Key_Return) << mail;
    QTest::newRow("web link by Space") << 1 << int(Qt::Key_Space) << QByteArray(OMBRIX_WEB_SITE);
    // There are two links, so the second tab comes round to the first again. This row also covers
    // Key_Enter, the key of the numeric pad, where the first uses Key_Return.
    QTest::newRow("mail link again after two tabs") << 2 << int(Qt::Key_Enter) << mail;
}

void AboutFormTest::shouldOpenWithTheFocusOnALinkThatTabAndEnterWork()
{
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(QByteArray, target);
    const auto form = shownAboutForm();
    // The application has a focus widget only once the window is active, which can be later than
    // its exposure, so the test waits.
    QTRY_COMPARE(QApplication::focusWidget(), form->mailLink);

    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));

    QTRY_COMPARE(shell.opened, QList<QByteArray>{target});
    QVERIFY(form->isVisible());
}

void AboutFormTest::shouldOpenModallyFromTheMainWindowAndBeGoneWhenClosed()
{
    const auto main = fixture::shownMainWindow();
    // Gives the main window something to generate. With an empty text box the code box could stay
    // empty for that reason alone, and the check while the window is open would prove nothing.
    fixture::typeText(*main, QStringLiteral("Радуга"));
    QPointer<AboutWindow> opened;
    // This and the modality start with the values that fail the checks below, so the test cannot
    // pass if the handler never ran.
    bool generatedWhileOpen = true;
    Qt::WindowModality modality = Qt::NonModal;
    bool done = false;
    // Has to be set up before the click, because opening a modal window can keep the click from
    // returning until that window is closed.
    fixture::onNextModal<AboutWindow>(
        [&](AboutWindow* form) {
            opened = form;
            modality = form->windowModality();
            QTRY_VERIFY(form->isActiveWindow());
            QTest::keyClick(form, Qt::Key_H, Qt::ControlModifier); // the main window's generate key
            generatedWhileOpen = !main->codeBox->isEmpty();
            form->close();
        },
        &done);

    QTest::mouseClick(main->btnAbout, Qt::LeftButton);

    QTRY_VERIFY(done);
    QCOMPARE(modality, Qt::ApplicationModal); // every other window of the program is blocked
    QVERIFY(!generatedWhileOpen);
    // A QPointer becomes null when its object is deleted, so this shows that the window was
    // destroyed and not just hidden.
    QVERIFY(opened.isNull());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(isHandCursor(cursors().cursor(crHandPoint)));

    main->activateWindow();
    QTRY_VERIFY(main->isActiveWindow());
    // The same key works once the window has gone. So it was the modal window that held it back
    // before, and not a shortcut that does nothing.
    QTest::keyClick(main->edText, Qt::Key_H, Qt::ControlModifier);

    QVERIFY(!main->codeBox->isEmpty());
}

// Supplies main() with a QApplication and runs the private slots. The class with Q_OBJECT is
// defined in a .cpp file, so the code that moc generates for it has to be included after it.
QTEST_MAIN(AboutFormTest)
#include "about_form_test.moc"
