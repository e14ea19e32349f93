// SPDX-License-Identifier: MIT
// The one error box: any error escaping a handler is shown, and the program goes on.

#include "platform/error_reporter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <new>
#include <stdexcept>

namespace {

// A control whose handler fails on its first click and works afterwards.
class Failing : public QPushButton {
public:
    int clicks = 0;
    void click(QObject*)
    {
        // The count goes up before the throw, so the failing click is counted as well.
        if (++clicks == 1)
            throw std::runtime_error("Something went wrong");
    }
};

} // namespace

class ErrorReporterTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests; the error box's caption is compared with this name below.
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Ombrix")); }

    void shouldAddAFullStopOnlyWhenMissing_data();
    void shouldAddAFullStopOnlyWhenMissing();
    void shouldShowAnErrorBoxAndGoOnWhenAHandlerThrows();
    void shouldSayInOneLineWhenMemoryRunsOut();
};

void ErrorReporterTest::shouldAddAFullStopOnlyWhenMissing_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("without") << QStringLiteral("Cannot open clipboard") << QStringLiteral("Cannot open clipboard.");
    QTest::newRow("with") << QStringLiteral("Done.") << QStringLiteral("Done.");
    // An empty message does not end in a full stop either, so it becomes a lone ".".
    QTest::newRow("empty") << QString() << QStringLiteral(".");
}

void ErrorReporterTest::shouldAddAFullStopOnlyWhenMissing()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ombrix::platform::errorText(message), shown);
}

void ErrorReporterTest::shouldShowAnErrorBoxAndGoOnWhenAHandlerThrows()
{
    Failing button;
    // The wrapper catches what the handler throws before it can leave the slot; Qt does not
    // support exceptions that pass through its signal delivery.
    connect(&button, &QPushButton::clicked, &button, ombrix::platform::guarded(&button, &Failing::click,
                                                                                static_cast<QObject*>(&button)));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The box runs its own event loop inside the click below, so the timer has to be set before it
    // and fires while the box is open. Caption, text and icon are copied out, as the box is gone
    // once the click returns; accept() is what lets it return.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });

    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(caption, QStringLiteral("Ombrix"));
    QCOMPARE(text, QStringLiteral("Something went wrong."));
    QCOMPARE(icon, QMessageBox::Critical);
    // The second click does not throw, so no box opens and nothing has to close one. A count of 2
    // shows that the connection outlived the error.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(button.clicks, 2);
}

// The library's own words for a failed allocation ("std::bad_alloc") tell a user nothing.
void ErrorReporterTest::shouldSayInOneLineWhenMemoryRunsOut()
{
    QStringList reported;
    // With a sink set, the text comes here and no modal box opens that would wait for someone to
    // close it.
    ombrix::platform::setErrorSink([&](const QString& text) { reported << text; });

    ombrix::platform::runGuarded([] { throw std::bad_alloc(); });

    // The sink holds a reference to the local list, so it is taken out before the list goes.
    ombrix::platform::setErrorSink(nullptr);
    // One entry and the whole text: the exception's own words are replaced, not added to.
    QCOMPARE(reported, QStringList{QStringLiteral("Недостаточно памяти: действие не выполнено.")});
}

QTEST_MAIN(ErrorReporterTest)
#include "error_reporter_test.moc"
