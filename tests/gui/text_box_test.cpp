// SPDX-License-Identifier: MIT
// The text box as a user and an assistive technology work it: every way of setting its text
// runs the window's change handler.

#include "main_window_fixture.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QTest>

#include <functional>

using fixture::shownMainWindow;

Q_DECLARE_METATYPE(std::function<void(QAccessibleInterface*)>)

class TextBoxTest : public QObject {
    Q_OBJECT

private slots:
    void accessibleEditsRunTheChangeHandler_data();
    void accessibleEditsRunTheChangeHandler();
};

using AccessibleEdit = std::function<void(QAccessibleInterface*)>;

void TextBoxTest::accessibleEditsRunTheChangeHandler_data()
{
    QTest::addColumn<AccessibleEdit>("edit");
    QTest::addColumn<QString>("text");
    QTest::newRow("value") << AccessibleEdit([](QAccessibleInterface* face) { face->setText(QAccessible::Value, QStringLiteral("Жук")); })
                           << QStringLiteral("Жук");
    QTest::newRow("replace") << AccessibleEdit([](QAccessibleInterface* face) {
        face->editableTextInterface()->replaceText(0, face->textInterface()->characterCount(), QStringLiteral("Жуки"));
    }) << QStringLiteral("Жуки");
    QTest::newRow("insert") << AccessibleEdit([](QAccessibleInterface* face) {
        face->editableTextInterface()->insertText(0, QStringLiteral("ab中c"));
    }) << QStringLiteral("abc");
    QTest::newRow("delete") << AccessibleEdit([](QAccessibleInterface* face) {
        face->editableTextInterface()->insertText(0, QStringLiteral("abcd"));
        face->editableTextInterface()->deleteText(1, 3);
    }) << QStringLiteral("ad");
}

// The generate actions and the mode button follow the text, whoever set it.
void TextBoxTest::accessibleEditsRunTheChangeHandler()
{
    QFETCH(AccessibleEdit, edit);
    QFETCH(QString, text);
    const auto window = shownMainWindow();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window->edText);
    QVERIFY(face != nullptr && face->editableTextInterface() != nullptr && face->textInterface() != nullptr);
    edit(face);
    QCOMPARE(window->edText->text(), text);
    QCOMPARE(face->text(QAccessible::Value), text);
    QCOMPARE(window->GenHTML->isEnabled(), text.size() >= 2);
    QCOMPARE(window->btnToggleOmbrixType->isEnabled(), text.size() >= 3);
    if (text.size() >= 3)
        QCOMPARE(window->MiddleColorPos->maximum(), text.size());
}

QTEST_MAIN(TextBoxTest)
#include "text_box_test.moc"
