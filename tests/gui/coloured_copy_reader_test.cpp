// SPDX-License-Identifier: MIT
// The coloured copy's HTML flavour as Qt's rich text reads it, with and without the
// white-space rule that keeps spaces in readers that honour it: every space of the text is
// shown either way.
#include "core/code_types.h"
#include "core/generator.h"
#include "core/rich_text.h"
#include "platform/codepage.h"

#include <QTest>
#include <QTextDocument>

// One data-driven test: the text goes through the generator and the coloured copy, and the HTML
// that comes out is read back by QTextDocument.
class ColouredCopyReaderTest : public QObject {
    Q_OBJECT
private slots:
    void shouldShowEverySpace_data();
    void shouldShowEverySpace();
};

void ColouredCopyReaderTest::shouldShowEverySpace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bbCode");
    // Runs inside the text and spaces at its ends are separate cases because HTML's normal
    // white-space rule treats them differently: it folds a run into one space and drops spaces at
    // the edges of a block.
    QTest::newRow("runs of two and three") << QStringLiteral("Два  слова   и") << false;
    QTest::newRow("spaces at both ends") << QStringLiteral("  мир ") << true;
    QTest::newRow("a run of six") << QStringLiteral("a      b") << false;
}

void ColouredCopyReaderTest::shouldShowEverySpace()
{
    QFETCH(QString, text);
    QFETCH(bool, bbCode);
    const std::string letters = ombrix::platform::toStdString(ombrix::platform::toCp1251(text));
    ombrix::GeneratorInput input;
    input.text = letters;
    const std::string code = ombrix::generateCode(input, (bbCode ? ombrix::bbCodeType : ombrix::htmlCodeType).colorFmt);
    QByteArray html;
    QByteArray plain;
    ombrix::ResizingSink htmlSink(html);
    ombrix::ResizingSink plainSink(plain);
    ombrix::writeColouredCopy(code, {true, false, false}, htmlSink, plainSink);
    QCOMPARE(QString::fromUtf8(plain), text);

    const QString keeping = QString::fromUtf8(html);
    QString collapsing = keeping;
    collapsing.replace(QStringLiteral("white-space:pre-wrap"), QStringLiteral("white-space:normal"));
    // Had the replacement found nothing, both fragments would be the same and the second pass
    // would prove nothing.
    QVERIFY(collapsing != keeping);
    for (const QString& fragment : {keeping, collapsing}) {
        QTextDocument document;
        document.setHtml(fragment);
        // A no-break space counts as a space here, so what is compared is how many spaces show and
        // where: "a      b" has to come back with all six.
        QCOMPARE(document.toPlainText().replace(QChar(0xA0), u' '), text);
    }
}

QTEST_MAIN(ColouredCopyReaderTest)
#include "coloured_copy_reader_test.moc"
