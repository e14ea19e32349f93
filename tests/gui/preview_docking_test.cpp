// SPDX-License-Identifier: MIT
// The preview window at the main window's right edge: docking, following, showing and
// hiding with the preview button.

#include "preview_fixture.h"

using namespace fixture;
using ombrix::mainwindow::MainWindow;
using ombrix::preview::FontColorDialog;
using ombrix::preview::PreviewWindow;

// setUpBrowser() runs once for the whole class, while the windows are opened and closed around
// each test. Positions are mostly compared with a retrying check, because moves may take effect
// only after further events.
class PreviewDockingTest : public QObject, public PreviewFixture {
    Q_OBJECT

private slots:
    void initTestCase() { setUpBrowser(); }
    void init() { openWindows(); }
    void cleanup() { closeWindows(); }

    void shouldDockAtFirstShowingAndFollowTheMainWindow();
    void shouldBeDockedBeforeItsNativeWindowIsMade();
    void shouldReturnToTheDockAfterADrag();
    void shouldStayWhereItWasWhileHidden();
    void shouldKeepThePreviewButtonDownExactlyWhileVisible();
};

void PreviewDockingTest::shouldDockAtFirstShowingAndFollowTheMainWindow()
{
    window->move(300, 200);

    showPreview();
    QTRY_COMPARE(preview->frameGeometry().topLeft(), rightEdgeOf(*window));

    // The targets lie in different directions from one another, so the preview has to follow to
    // the left and right as well as up and down.
    for (QPoint to : {QPoint(50, 60), QPoint(400, 10), QPoint(0, 300)}) {
        window->move(to);
        QTRY_COMPARE(preview->frameGeometry().topLeft(), rightEdgeOf(*window));
    }
}

// A window manager takes a position set before the native window exists as the frame's
// corner; one set later, while the frame's size is still unknown, lands on the client area.
void PreviewDockingTest::shouldBeDockedBeforeItsNativeWindowIsMade()
{
    window->move(300, 200);
    // The test only means something if the native window does not exist yet, as its creation is
    // the moment being watched.
    QVERIFY(!preview->testAttribute(Qt::WA_WState_Created));
    std::optional<QPoint> atCreation;
    struct CreationWatch : QObject {
        QWidget* watched;
        std::optional<QPoint>* seen;
        bool eventFilter(QObject* object, QEvent* event) override
        {
            // WinIdChange arrives when the widget gets its native window. Only the first position
            // is kept, so later changes can't cover up a wrong start.
            if (object == watched && event->type() == QEvent::WinIdChange && !*seen)
                *seen = watched->pos();
            // False passes the event on, so watching changes nothing for the preview.
            return false;
        }
    } watch;
    watch.watched = preview.get();
    watch.seen = &atCreation;
    preview->installEventFilter(&watch);

    showPreview();

    // An empty value means that no creation was seen, which is a different failure from a wrong
    // position.
    QVERIFY(atCreation.has_value());
    QCOMPARE(*atCreation, rightEdgeOf(*window));
}

void PreviewDockingTest::shouldReturnToTheDockAfterADrag()
{
    showPreview();
    // The dock must be reached before the drag; otherwise the first docking could pass for the
    // return.
    QTRY_COMPARE(preview->frameGeometry().topLeft(), rightEdgeOf(*window));

    preview->move(10, 400);

    QTRY_COMPARE(preview->frameGeometry().topLeft(), rightEdgeOf(*window));
}

void PreviewDockingTest::shouldStayWhereItWasWhileHidden()
{
    showPreview();
    QTRY_COMPARE(preview->frameGeometry().topLeft(), rightEdgeOf(*window));
    const QPoint docked = preview->pos();
    QTest::mouseClick(window->btnPreview, Qt::LeftButton);
    QVERIFY(!preview->isVisible());

    window->move(window->pos() + QPoint(40, 30));
    // Pending events are handled here, so a hidden preview that followed the main window would
    // show up in the next check.
    QTest::qWait(0);
    QCOMPARE(preview->pos(), docked);
    showPreview();
    QCOMPARE(preview->pos(), docked);

    // Showing alone leaves the preview at its old place; the next move of the main window docks it
    // again.
    window->move(window->pos() + QPoint(5, 5));
    QTRY_COMPARE(preview->frameGeometry().topLeft(), rightEdgeOf(*window));
}

void PreviewDockingTest::shouldKeepThePreviewButtonDownExactlyWhileVisible()
{
    showPreview();
    QVERIFY(window->btnPreview->isChecked());
    // The text serves as a mark: finding it after the window is closed and shown again proves that
    // closing only hides the window and keeps its contents.
    preview->ImageNameEdit->setText(QStringLiteral("kept"));

    QVERIFY(preview->close());
    QVERIFY(!preview->isVisible());
    // The button must come up when the preview is closed by itself too, not only when the button
    // is clicked.
    QVERIFY(!window->btnPreview->isChecked());

    showPreview();
    QVERIFY(window->btnPreview->isChecked());
    QCOMPARE(preview->ImageNameEdit->text(), QStringLiteral("kept"));
    QTest::mouseClick(window->btnPreview, Qt::LeftButton);
    QVERIFY(!preview->isVisible());
    QVERIFY(!window->btnPreview->isChecked());
}

QTEST_MAIN(PreviewDockingTest)
#include "preview_docking_test.moc"
