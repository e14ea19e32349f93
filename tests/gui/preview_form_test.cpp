// SPDX-License-Identifier: MIT
// The preview window: its layout, docking, showing and hiding, the style buttons and the
// font dialog, the background settings, and the pages that its view button writes.

#include "main_window_fixture.h"

#include "platform/error_reporter.h"
#include "platform/codepage.h"
#include "platform/shell.h"
#include "platform/temp_pages.h"
#include "preview/DefBrowserIcon.h"
#include "preview/preview_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

using ombrix::mainwindow::MainWindow;
using ombrix::preview::FontColorDialog;
using ombrix::preview::PreviewWindow;

namespace {

// What the shell was handed: addresses as written, pages as their encoded file URLs.
class RecordingShell : public ombrix::platform::Shell {
public:
    QList<QByteArray> opened;
    void open(const QByteArray& target) override { opened << target; }
    void openUrl(const QUrl& url) override { opened << url.toEncoded(); }
};

// Sets an environment variable for one test and restores it afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

QString localPath(const QByteArray& encodedUrl) { return QUrl::fromEncoded(encodedUrl).toLocalFile(); }

// "<html><head>...<title>Предпросмотр омбрикса</title></head><body " in Windows-1251.
const QByteArray pageHead = "<html><head><meta charset=\"windows-1251\"><title>"
                            "\xCF\xF0\xE5\xE4\xEF\xF0\xEE\xF1\xEC\xEE\xF2\xF0 \xEE\xEC\xE1\xF0\xE8\xEA\xF1\xE0"
                            "</title></head><body ";

QPoint rightEdgeOf(const QWidget& window) { return window.frameGeometry().topRight() + QPoint(1, 0); }

// The page folder that holds `page`: this run's own folder of the pages, in `base`.
QString pageFolderIn(const QString& page)
{
    const QFileInfo folder(QFileInfo(page).path());
    static const QRegularExpression runFolder(QStringLiteral("^ombrix-[0-9A-F]{8}$"));
    const bool own = runFolder.match(folder.fileName()).hasMatch()
        && folder.permissions() == (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    return own ? folder.path() : QStringLiteral("(not a run folder) ") + folder.filePath();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A click on the radio button's circle, which always takes it.
void clickRadio(QRadioButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2)); }

// The names of the files that a file dialog lists.
QStringList listedFiles(QFileDialog* dialog)
{
    auto* model = dialog->findChild<QFileSystemModel*>();
    const QModelIndex folder = model->index(dialog->directory().path());
    QStringList names;
    for (int row = 0; row < model->rowCount(folder); ++row)
        names << model->index(row, 0, folder).data().toString();
    names.sort();
    return names;
}

// Runs `act` once `ready` holds, asking again from the event loop so that the modal dialog
// goes on working meanwhile; gives up after five seconds.
void whenReady(const std::function<bool()>& ready, const std::function<void()>& act, int triesLeft = 500)
{
    if (ready() || triesLeft == 0) {
        act();
        return;
    }
    QTimer::singleShot(10, qApp, [=] { whenReady(ready, act, triesLeft - 1); });
}

QRgb middleOf(const QIcon& icon) { return icon.pixmap(QSize(16, 16), 1.0).toImage().pixel(8, 8); }

// The build folder, unless it lies under /tmp (a checkout there): then /var/tmp, which a
// snap reads like any other folder of the home's kind.
QString homeParent()
{
    const QString build = QCoreApplication::applicationDirPath();
    return build.startsWith(QStringLiteral("/tmp/")) ? QStringLiteral("/var/tmp") : build;
}

} // namespace

class PreviewFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shouldBeAHiddenToolWindowWithItsStartSettings();
    void shouldPlaceEveryControlWithItsText_data();
    void shouldPlaceEveryControlWithItsText();
    void shouldMoveTheFocusInItsTabOrder();
    void shouldDockAtFirstShowingAndFollowTheMainWindow();
    void shouldBeDockedBeforeItsNativeWindowIsMade();
    void shouldReturnToTheDockAfterADrag();
    void shouldStayWhereItWasWhileHidden();
    void shouldKeepThePreviewButtonDownExactlyWhileVisible();
    void shouldEnableViewExactlyWhileTheCodeBoxHoldsText();
    void shouldSetTheFontStyleFromTheStyleButtons_data();
    void shouldSetTheFontStyleFromTheStyleButtons();
    void shouldSetTheStyleButtonsFromAConfirmedFont();
    void shouldSetTheStyleButtonsAgainWhenTheFontDialogIsCancelled();
    void shouldShowColourAndStrikeOutOnThePanelButNotOnThePage();
    void shouldEnableTheControlsOfTheBackgroundMode();
    void shouldTakeTheBackgroundColourFromTheSharedColourDialog();
    void shouldChooseAnExistingPictureThroughTheOpenDialog();
    void shouldWriteANewPageAndOpenItOnEachPress();
    void shouldWriteThePicturePathUnchanged();
    void shouldWriteNothingForAnEmptyCodeBox();
    void shouldPageTheNoBreakSpaceAsByteA0();
    void shouldTakeAMillionLetterPasteThroughTheWholeChain();
    void shouldPutThePageInTmpWithoutAUsableTmpdir_data();
    void shouldPutThePageInTmpWithoutAUsableTmpdir();
    void shouldReportWhenNoPageCanBeMade();
    void shouldRemoveAndNotOpenAPageThatCannotBeWrittenWhole();
    void shouldKeepOnlyTheNewestPages();
    void shouldHandTheShellTheFileUrlOfAPathOutsideTheCodePage();
    void shouldPutPagesForASnapBrowserInTheSnapsFolder();
    void shouldCopyAPictureThatASnapCannotReadBesideThePage_data();
    void shouldCopyAPictureThatASnapCannotReadBesideThePage();
    void shouldDeleteThePagesWhenDestroyed();
    void shouldGoFirstWhenTheMainWindowGoes();
    void shouldPageNothingAndOpenNoDialogBeforeItIsServed();
    void shouldDrawTheBrowserIconOnBothButtons();

private:
    void generate(const QString& text);
    void showPreview();
    QByteArray startPage(const QByteArray& background = "bgcolor=\"#FFFFFF\">",
                         const QByteArray& font = "'Times New Roman'; font-size: 12px") const;
    QStringList pages() const;
    QByteArray openedPage() const;
    void chooseFont(const std::function<void(QFontDialog*, QComboBox*)>& choose, QDialogButtonBox::StandardButton press);

    // The browser's icon file and desktop entry; a home outside /tmp for a snap browser's pages.
    QTemporaryDir home{homeParent() + QStringLiteral("/preview-home-XXXXXX")};
    QTemporaryDir temp;  // TMPDIR: where the pages go
    RecordingShell shell;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<PreviewWindow> preview;
};

// The default browser of this process: a desktop entry of our own with a blue icon file.
void PreviewFormTest::initTestCase()
{
    const QString root = home.path();
    QImage blue(16, 16, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(root + QStringLiteral("/blue.png")));
    QFile program(root + QStringLiteral("/browser"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.setPermissions(program.permissions() | QFile::ExeOwner);
    QVERIFY(QDir().mkpath(root + QStringLiteral("/data/applications")));
    QFile entry(root + QStringLiteral("/data/applications/ombrix-test.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Test\nExec=%1/browser %u\nIcon=%1/blue.png\n")
                    .arg(root).toUtf8());
    QVERIFY(QDir().mkpath(root + QStringLiteral("/config")));
    QFile list(root + QStringLiteral("/config/mimeapps.list"));
    QVERIFY(list.open(QIODevice::WriteOnly));
    list.write("[Default Applications]\ntext/html=ombrix-test.desktop\n");
    for (auto [name, dir] : {std::pair{"XDG_DATA_HOME", "/data"}, std::pair{"XDG_CONFIG_HOME", "/config"},
                             std::pair{"XDG_DATA_DIRS", "/none"}, std::pair{"XDG_CONFIG_DIRS", "/none"}})
        qputenv(name, (root + QString::fromLatin1(dir)).toUtf8());
    qunsetenv("XDG_CURRENT_DESKTOP");
    qputenv("TMPDIR", temp.path().toUtf8());
    ombrix::platform::setShell(&shell);
}

void PreviewFormTest::init()
{
    DefBrowserIcon::startUp();
    window = fixture::shownMainWindow();
    preview = std::make_unique<PreviewWindow>(window.get());
    window->setPreviewForm(preview.get());
    shell.opened.clear();
}

void PreviewFormTest::cleanup()
{
    ombrix::platform::setErrorSink(nullptr);
    preview.reset();
    ombrix::platform::setPageSandbox({});
    window.reset();
    DefBrowserIcon::shutDown();
    for (const QString& page : pages())
        QFile::remove(page);
}

void PreviewFormTest::generate(const QString& text)
{
    fixture::typeText(*window, text);
    QTest::mouseClick(window->generateButton, Qt::LeftButton);
    QVERIFY(!window->codeBox->isEmpty());
}

void PreviewFormTest::showPreview()
{
    QTest::mouseClick(window->btnPreview, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
}

// The page of the code box's lines in the start font, or in `font` ("'family'; font-size: Npx").
QByteArray PreviewFormTest::startPage(const QByteArray& background, const QByteArray& font) const
{
    const QByteArray code = QByteArray::fromStdString(window->codeBox->code()).replace("\r\n", "");
    return pageHead + background + "<span style=\"font-family: " + font + ";\">" + code + "</span></body></html>";
}

// The bytes of the one page handed to the shell.
QByteArray PreviewFormTest::openedPage() const
{
    if (shell.opened.size() != 1)
        return "(" + QByteArray::number(shell.opened.size()) + " pages opened)";
    return readFile(localPath(shell.opened.constFirst()));
}

// Every file below the test's temporary folder but the lock of a run's page folder.
QStringList PreviewFormTest::pages() const
{
    QStringList files;
    QDirIterator found(temp.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (found.hasNext())
        if (const QString file = found.next(); !file.endsWith(QStringLiteral("/.lock")))
            files << file;
    return files;
}

void PreviewFormTest::shouldBeAHiddenToolWindowWithItsStartSettings()
{
    QVERIFY(!preview->isVisible());
    QCOMPARE(preview->windowTitle(), QStringLiteral("Просмотр омбрикса"));
    QCOMPARE(preview->windowType(), Qt::Tool);
    QVERIFY(preview->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!preview->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!preview->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(preview->minimumSize(), QSize(222, 173));
    QCOMPARE(preview->maximumSize(), QSize(222, 173));
    QCOMPARE(preview->pos(), QPoint(421, 120));
    QVERIFY(preview->ColorRadioButton->isChecked());
    QCOMPARE(preview->BgColor->color(), ombrix::clWhite);
    QCOMPARE(preview->FontPanel->font().family(), QStringLiteral("Times New Roman"));
    QCOMPARE(preview->FontPanel->font().pointSize(), 12);
    QVERIFY(!preview->FontPanel->font().bold() && !preview->FontPanel->font().italic());
    QVERIFY(!preview->FontPanel->font().underline() && !preview->FontPanel->font().strikeOut());
    QCOMPARE(preview->FontPanel->textColor(), preview->palette().color(QPalette::WindowText));
    QCOMPARE(preview->FontPanel->toolTip(), QStringLiteral("Двойной щелчок на панели откроет окно выбора шрифта!!!"));
    QVERIFY(preview->writtenPages.isEmpty());
}

void PreviewFormTest::shouldPlaceEveryControlWithItsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    const auto row = [](const char* name, QRect geometry, const QString& text, bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(name) << geometry << text << enabled;
    };
    row("GroupBox1", {0, 0, 222, 89}, QStringLiteral(" Фон "), true);
    row("ColorRadioButton", {5, 16, 97, 17}, QStringLiteral("Цвет"), true);
    row("BgColor", {104, 13, 23, 23}, {}, true);
    row("ImageRadioButton", {5, 40, 97, 17}, QStringLiteral("Изображение"), true);
    row("ImageNameEdit", {5, 62, 179, 21}, {}, false);
    row("btnOpenImage", {190, 61, 23, 22}, {}, false);
    row("GroupBox2", {0, 89, 222, 48}, QStringLiteral(" Шрифт "), true);
    row("FontPanel", {5, 15, 213, 28}, QStringLiteral("ОМБРИКС"), true);
    row("ViewBtn", {128, 144, 91, 25}, QStringLiteral("Просмотр"), false);
}

void PreviewFormTest::shouldPlaceEveryControlWithItsText()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, enabled);

    auto* control = preview->findChild<QWidget*>(name);

    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->isEnabled(), enabled);
    if (auto* box = qobject_cast<QGroupBox*>(control))
        QCOMPARE(box->title(), text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        QCOMPARE(button->text(), text);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        QCOMPARE(edit->text(), text);
    else
        QCOMPARE(static_cast<ombrix::widgets::Panel*>(control)->caption(), text);
}

void PreviewFormTest::shouldMoveTheFocusInItsTabOrder()
{
    QStringList order;
    for (QWidget* w = preview->ColorRadioButton; order.size() < 8; w = w->nextInFocusChain()) {
        if (w == preview.get())
            break;
        if (w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
    }

    QCOMPARE(order, (QStringList{QStringLiteral("ColorRadioButton"), QStringLiteral("ImageRadioButton"),
                                 QStringLiteral("ImageNameEdit"), QStringLiteral("BgColor"), QStringLiteral("ViewBtn"),
                                 QStringLiteral("FontPanel")}));
}

void PreviewFormTest::shouldDockAtFirstShowingAndFollowTheMainWindow()
{
    window->move(300, 200);

    showPreview();
    QTRY_COMPARE(preview->frameGeometry().topLeft(), rightEdgeOf(*window));

    for (QPoint to : {QPoint(50, 60), QPoint(400, 10), QPoint(0, 300)}) {
        window->move(to);
        QTRY_COMPARE(preview->frameGeometry().topLeft(), rightEdgeOf(*window));
    }
}

// A window manager takes a position set before the native window exists as the frame's
// corner; one set later, while the frame's size is still unknown, lands on the client area.
void PreviewFormTest::shouldBeDockedBeforeItsNativeWindowIsMade()
{
    window->move(300, 200);
    QVERIFY(!preview->testAttribute(Qt::WA_WState_Created));
    std::optional<QPoint> atCreation;
    struct CreationWatch : QObject {
        QWidget* watched;
        std::optional<QPoint>* seen;
        bool eventFilter(QObject* object, QEvent* event) override
        {
            if (object == watched && event->type() == QEvent::WinIdChange && !*seen)
                *seen = watched->pos();
            return false;
        }
    } watch;
    watch.watched = preview.get();
    watch.seen = &atCreation;
    preview->installEventFilter(&watch);

    showPreview();

    QVERIFY(atCreation.has_value());
    QCOMPARE(*atCreation, rightEdgeOf(*window));
}

void PreviewFormTest::shouldReturnToTheDockAfterADrag()
{
    showPreview();
    QTRY_COMPARE(preview->frameGeometry().topLeft(), rightEdgeOf(*window));

    preview->move(10, 400);

    QTRY_COMPARE(preview->frameGeometry().topLeft(), rightEdgeOf(*window));
}

void PreviewFormTest::shouldStayWhereItWasWhileHidden()
{
    showPreview();
    QTRY_COMPARE(preview->frameGeometry().topLeft(), rightEdgeOf(*window));
    const QPoint docked = preview->pos();
    QTest::mouseClick(window->btnPreview, Qt::LeftButton);
    QVERIFY(!preview->isVisible());

    window->move(window->pos() + QPoint(40, 30));
    QTest::qWait(0);
    QCOMPARE(preview->pos(), docked);
    showPreview();
    QCOMPARE(preview->pos(), docked);

    window->move(window->pos() + QPoint(5, 5));
    QTRY_COMPARE(preview->frameGeometry().topLeft(), rightEdgeOf(*window));
}

void PreviewFormTest::shouldKeepThePreviewButtonDownExactlyWhileVisible()
{
    showPreview();
    QVERIFY(window->btnPreview->isChecked());
    preview->ImageNameEdit->setText(QStringLiteral("kept"));

    QVERIFY(preview->close());
    QVERIFY(!preview->isVisible());
    QVERIFY(!window->btnPreview->isChecked());

    showPreview();
    QVERIFY(window->btnPreview->isChecked());
    QCOMPARE(preview->ImageNameEdit->text(), QStringLiteral("kept"));
    QTest::mouseClick(window->btnPreview, Qt::LeftButton);
    QVERIFY(!preview->isVisible());
    QVERIFY(!window->btnPreview->isChecked());
}

void PreviewFormTest::shouldEnableViewExactlyWhileTheCodeBoxHoldsText()
{
    QVERIFY(!preview->ViewBtn->isEnabled());

    generate(QStringLiteral("Ab"));
    QVERIFY(preview->ViewBtn->isEnabled());

    window->codeBox->clear();
    QVERIFY(!preview->ViewBtn->isEnabled());
}

void PreviewFormTest::shouldSetTheFontStyleFromTheStyleButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("style");  // 0 bold, 1 italic, 2 underline
    QTest::newRow("bold") << QStringLiteral("btnBld") << 0;
    QTest::newRow("italic") << QStringLiteral("btnItl") << 1;
    QTest::newRow("underline") << QStringLiteral("btnUndrl") << 2;
}

void PreviewFormTest::shouldSetTheFontStyleFromTheStyleButtons()
{
    QFETCH(QString, button);
    QFETCH(int, style);
    const auto styles = [this] {
        const QFont font = preview->FontPanel->font();
        return QList<bool>{font.bold(), font.italic(), font.underline()};
    };
    QList<bool> down{false, false, false};
    down[style] = true;
    generate(QStringLiteral("Ab"));
    auto* styleButton = window->findChild<QToolButton*>(button);

    QTest::mouseClick(styleButton, Qt::LeftButton);
    QCOMPARE(styles(), down);
    QTest::mouseClick(styleButton, Qt::LeftButton);
    QCOMPARE(styles(), (QList<bool>{false, false, false}));
}

void PreviewFormTest::chooseFont(const std::function<void(QFontDialog*, QComboBox*)>& choose,
                                 QDialogButtonBox::StandardButton press)
{
    bool done = false;
    fixture::onNextModal<FontColorDialog>([&](FontColorDialog* dialog) {
        choose(dialog->findChild<QFontDialog*>(), dialog->findChild<QComboBox*>(QStringLiteral("colors")));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(press), Qt::LeftButton);
    }, &done);
    QTest::mouseDClick(preview->FontPanel, Qt::LeftButton);
    QTRY_VERIFY(done);
}

void PreviewFormTest::shouldSetTheStyleButtonsFromAConfirmedFont()
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        QSKIP("DejaVu Sans (fonts-dejavu-core) is not installed here: the font dialog must find it to choose it");
    chooseFont([](QFontDialog* fonts, QComboBox*) {
        QFont font(QStringLiteral("DejaVu Sans"), 14);
        font.setStyleName(QStringLiteral("Bold"));
        font.setUnderline(true);
        fonts->setCurrentFont(font);
    }, QDialogButtonBox::Ok);

    QCOMPARE(preview->FontPanel->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(preview->FontPanel->font().pointSize(), 14);
    QVERIFY(preview->FontPanel->font().bold());
    QVERIFY(preview->FontPanel->font().underline());
    QVERIFY(window->btnBld->isChecked());
    QVERIFY(!window->btnItl->isChecked());
    QVERIFY(window->btnUndrl->isChecked());
}

void PreviewFormTest::shouldSetTheStyleButtonsAgainWhenTheFontDialogIsCancelled()
{
    const QFont before = preview->FontPanel->font();
    window->btnItl->setChecked(true);

    chooseFont([](QFontDialog* fonts, QComboBox*) {
        QFont font = fonts->currentFont();
        font.setBold(true);
        fonts->setCurrentFont(font);
    }, QDialogButtonBox::Cancel);

    QCOMPARE(preview->FontPanel->font(), before);
    QVERIFY(!window->btnBld->isChecked());
    QVERIFY(!window->btnItl->isChecked());
}

void PreviewFormTest::shouldShowColourAndStrikeOutOnThePanelButNotOnThePage()
{
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        QSKIP("DejaVu Sans (fonts-dejavu-core) is not installed here: the font dialog must find it to choose it");
    chooseFont([](QFontDialog* fonts, QComboBox* colors) {
        QFont font(QStringLiteral("DejaVu Sans"), 12);
        font.setStyleName(QStringLiteral("Book"));
        font.setStrikeOut(true);
        fonts->setCurrentFont(font);
        colors->setCurrentIndex(colors->findText(QStringLiteral("Красный")));
    }, QDialogButtonBox::Ok);
    QCOMPARE(preview->FontPanel->textColor(), QColor(Qt::red));
    QVERIFY(preview->FontPanel->font().strikeOut());
    generate(QStringLiteral("Ab"));

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QCOMPARE(shell.opened.size(), 1);
    QCOMPARE(openedPage(),
             startPage("bgcolor=\"#FFFFFF\">", "'DejaVu Sans'; font-size: 12px"));
}

void PreviewFormTest::shouldEnableTheControlsOfTheBackgroundMode()
{
    showPreview();
    clickRadio(preview->ImageRadioButton);
    QVERIFY(!preview->BgColor->isEnabled());
    QVERIFY(preview->ImageNameEdit->isEnabled());
    QVERIFY(preview->btnOpenImage->isEnabled());

    clickRadio(preview->ColorRadioButton);
    QVERIFY(preview->BgColor->isEnabled());
    QVERIFY(!preview->ImageNameEdit->isEnabled());
    QVERIFY(!preview->btnOpenImage->isEnabled());
}

void PreviewFormTest::shouldTakeTheBackgroundColourFromTheSharedColourDialog()
{
    showPreview();
    generate(QStringLiteral("Ab"));
    QColor openedOn;
    bool done = false;
    fixture::onNextModal<QColorDialog>([&](QColorDialog* dialog) {
        openedOn = dialog->currentColor();
        dialog->setCurrentColor(QColor(10, 171, 0));
        dialog->accept();
    }, &done);

    QTest::mouseDClick(preview->BgColor, Qt::LeftButton);
    QTRY_VERIFY(done);
    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QCOMPARE(openedOn, QColor(Qt::black));
    QCOMPARE(preview->BgColor->color(), ombrix::rgb(10, 171, 0));
    QCOMPARE(window->dlgColor->confirmed(), ombrix::rgb(10, 171, 0));
    QCOMPARE(openedPage(), startPage("bgcolor=\"#0AAB00\">"));
}

void PreviewFormTest::shouldChooseAnExistingPictureThroughTheOpenDialog()
{
    QTemporaryDir pictures;
    const QString chosen = pictures.filePath(QStringLiteral("sky and sea.jpg"));
    for (const QString& name : {chosen, pictures.filePath(QStringLiteral("b.png")), pictures.filePath(QStringLiteral("c.txt")),
                                pictures.filePath(QStringLiteral("e.jpeg"))})
        QVERIFY(QFile(name).open(QIODevice::WriteOnly));
    showPreview();
    clickRadio(preview->ImageRadioButton);
    QFileDialog* shown = nullptr;
    QStringList allTypes, jpegOnly;
    bool done = false;
    fixture::onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        shown = dialog;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const auto choose = [&, dialog, name] {
            jpegOnly = listedFiles(dialog);
            QTest::keyClicks(name, QStringLiteral("sky and sea.jpg"));
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open), Qt::LeftButton);
            if (dialog->isVisible())
                dialog->reject();
            done = true;
        };
        const auto pickJpeg = [&, dialog, choose] {
            allTypes = listedFiles(dialog);
            QTest::keyClick(dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), Qt::Key_Down);
            whenReady([dialog] { return listedFiles(dialog).size() == 2; }, choose);
        };
        whenReady([name] { return name->hasFocus(); }, [&, dialog, name, pickJpeg] {
            QTest::keyClicks(name, pictures.path() + u'/');  // the user goes to the folder
            QTest::keyClick(name, Qt::Key_Return);
            whenReady([dialog] { return listedFiles(dialog).size() == 3; }, pickJpeg);
        });
    }, nullptr);

    QTest::mouseClick(preview->btnOpenImage, Qt::LeftButton);

    QTRY_VERIFY(done);
    QCOMPARE(shown, preview->OpenDialog);
    QCOMPARE(shown->windowTitle(), QStringLiteral("Выбор фонового рисунка"));
    QCOMPARE(shown->fileMode(), QFileDialog::ExistingFile);
    QVERIFY(shown->isSizeGripEnabled());
    QCOMPARE(shown->nameFilters(),
             (QStringList{QStringLiteral("Все типы (*.jpg;*.jpeg;*.gif;*.png)"), QStringLiteral("JPEG (*.jpg; *.jpeg)"),
                          QStringLiteral("GIF (*.gif)"), QStringLiteral("PNG (*.png)")}));
    QCOMPARE(allTypes, (QStringList{QStringLiteral("b.png"), QStringLiteral("e.jpeg"), QStringLiteral("sky and sea.jpg")}));
    QCOMPARE(jpegOnly, (QStringList{QStringLiteral("e.jpeg"), QStringLiteral("sky and sea.jpg")}));
    QCOMPARE(preview->ImageNameEdit->text(), chosen);
}

void PreviewFormTest::shouldWriteANewPageAndOpenItOnEachPress()
{
    generate(QStringLiteral("Ab"));
    showPreview();

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);
    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QCOMPARE(shell.opened.size(), 2);
    QCOMPARE(preview->writtenPages.size(), 2);
    QVERIFY(preview->writtenPages[0] != preview->writtenPages[1]);
    for (int i = 0; i < 2; ++i) {
        const QFileInfo page(preview->writtenPages[i]);
        QCOMPARE(shell.opened[i], QUrl::fromLocalFile(page.filePath()).toEncoded());
        QCOMPARE(pageFolderIn(page.filePath()), temp.path());
        QVERIFY2(QRegularExpression(QStringLiteral("^Omb[0-9A-F]+\\.htm$")).match(page.fileName()).hasMatch(),
                 qPrintable(page.fileName()));
        QCOMPARE(page.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(readFile(page.filePath()), startPage());
    }
}

void PreviewFormTest::shouldWriteThePicturePathUnchanged()
{
    generate(QStringLiteral("Ab"));
    showPreview();
    clickRadio(preview->ImageRadioButton);
    fixture::typeKeys(preview->ImageNameEdit, QStringLiteral("C:\\Мои рисунки\\sky.jpg"));

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QCOMPARE(openedPage(),
             startPage("background=\"file://C:\\\xCC\xEE\xE8 \xF0\xE8\xF1\xF3\xED\xEA\xE8\\sky.jpg\">"));
}

void PreviewFormTest::shouldWriteNothingForAnEmptyCodeBox()
{
    preview->ViewBtnClick(preview->ViewBtn);

    QVERIFY(pages().isEmpty());
    QVERIFY(shell.opened.isEmpty());
    QVERIFY(preview->writtenPages.isEmpty());
}

void PreviewFormTest::shouldPutThePageInTmpWithoutAUsableTmpdir_data()
{
    QTest::addColumn<QByteArray>("tmpdir");  // "@" stands for a folder of the test's own
    QTest::newRow("missing folder") << QByteArray("@/no such folder");
    QTest::newRow("a file") << QByteArray("@/file");
    QTest::newRow("bytes that do not decode") << QByteArray("@/\xFF\xFE");
    QTest::newRow("relative") << QByteArray("plain");
    QTest::newRow("empty") << QByteArray();
}

void PreviewFormTest::shouldPutThePageInTmpWithoutAUsableTmpdir()
{
    QFETCH(QByteArray, tmpdir);
    const QByteArray root = QFile::encodeName(temp.path());
    QVERIFY(QDir().mkpath(temp.filePath(QStringLiteral("plain"))));
    QVERIFY(QFile(temp.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly));
    const QByteArray undecodable = root + "/\xFF\xFE";
    QVERIFY(::mkdir(undecodable.constData(), 0700) == 0);
    const ScopedVariable variable("TMPDIR", tmpdir.replace('@', root));
    const QString workingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(temp.path()));  // where a relative page would land
    generate(QStringLiteral("Ab"));

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QDir::setCurrent(workingFolder);
    ::rmdir(undecodable.constData());
    QCOMPARE(preview->writtenPages.size(), 1);
    const QFileInfo page(preview->writtenPages.constFirst());
    QCOMPARE(pageFolderIn(page.filePath()), QStringLiteral("/tmp"));
    QCOMPARE(readFile(page.filePath()), startPage());
    QCOMPARE(shell.opened, (QList<QByteArray>{QUrl::fromLocalFile(page.filePath()).toEncoded()}));
    QCOMPARE(QDir(temp.path()).entryList({QStringLiteral("Omb*")}, QDir::Files), QStringList());
    QCOMPARE(QDir(temp.filePath(QStringLiteral("plain"))).entryList(QDir::Files), QStringList());
}

// A file size limit stands in for a full disk: the system takes a page only in part.
void PreviewFormTest::shouldRemoveAndNotOpenAPageThatCannotBeWrittenWhole()
{
    QStringList reported;
    ombrix::platform::setErrorSink([&](const QString& text) { reported << text; });
    generate(QString(200, u'Ж'));
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(reported.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^Не удалось записать страницу просмотра .+/Omb[0-9A-F]+\\.htm: %1\\.$")
                                    .arg(QString::fromLocal8Bit(std::strerror(EFBIG))))
                 .match(reported.constFirst())
                 .hasMatch(),
             qPrintable(reported.constFirst()));
    QCOMPARE(pages(), QStringList());
    QVERIFY(preview->writtenPages.isEmpty());
    QVERIFY(shell.opened.isEmpty());
}

void PreviewFormTest::shouldKeepOnlyTheNewestPages()
{
    generate(QStringLiteral("Ab"));
    const ombrix::platform::PageBudget budget;

    for (int press = 0; press <= budget.pages; ++press)
        QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QCOMPARE(shell.opened.size(), budget.pages + 1);
    QCOMPARE(preview->writtenPages.size(), budget.pages);
    QVERIFY(!QFileInfo::exists(localPath(shell.opened.constFirst())));
    QCOMPARE(preview->writtenPages.constLast(), localPath(shell.opened.constLast()));
    QCOMPARE(pages().size(), budget.pages);
}

void PreviewFormTest::shouldReportWhenNoPageCanBeMade()
{
    const ScopedVariable variable("TMPDIR", "/proc");  // a folder where no one can create a file
    QStringList reported;
    ombrix::platform::setErrorSink([&](const QString& text) { reported << text; });
    generate(QStringLiteral("Ab"));

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QCOMPARE(reported.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^Не удалось создать страницу просмотра в папке /proc: .+\\.$"))
                 .match(reported.constFirst())
                 .hasMatch(),
             qPrintable(reported.constFirst()));
    QVERIFY(preview->writtenPages.isEmpty());
    QVERIFY(shell.opened.isEmpty());
}

void PreviewFormTest::shouldHandTheShellTheFileUrlOfAPathOutsideTheCodePage()
{
    const QString folder = temp.filePath(QStringLiteral("Ümlaut-日本"));
    QVERIFY(QDir().mkdir(folder));
    const ScopedVariable variable("TMPDIR", QFile::encodeName(folder));
    generate(QStringLiteral("Ab"));

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QCOMPARE(shell.opened.size(), 1);
    const QByteArray url = shell.opened.constFirst();
    const QByteArray expected = "file://" + QFile::encodeName(temp.path()) + "/%C3%9Cmlaut-%E6%97%A5%E6%9C%AC/ombrix-";
    QVERIFY2(url.startsWith(expected) && url.endsWith(".htm"), url.constData());
    QCOMPARE(readFile(localPath(url)), startPage());
    preview.reset();
    QVERIFY(QDir(folder).isEmpty());
}

void PreviewFormTest::shouldPutPagesForASnapBrowserInTheSnapsFolder()
{
    const QString snapHome = home.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(snapHome));
    const ScopedVariable variable("HOME", QFile::encodeName(snapHome));
    ombrix::platform::setPageSandbox({ombrix::SandboxKind::snap, "firefox"});
    generate(QStringLiteral("Ab"));

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);
    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    const QString folder = snapHome + QStringLiteral("/snap/firefox/common/ombrix-preview");
    QCOMPARE(QFileInfo(folder).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QCOMPARE(preview->writtenPages.size(), 2);
    for (const QString& path : std::as_const(preview->writtenPages)) {
        QCOMPARE(pageFolderIn(path), folder);
        QCOMPARE(QFileInfo(path).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCOMPARE(readFile(path), startPage());
    }
    QCOMPARE(localPath(shell.opened.constLast()), preview->writtenPages.constLast());
    preview.reset();
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(QFileInfo(snapHome + QStringLiteral("/snap/firefox/common")).isDir());
}

void PreviewFormTest::shouldCopyAPictureThatASnapCannotReadBesideThePage_data()
{
    QTest::addColumn<QString>("picture");  // "~" stands for the home
    QTest::addColumn<bool>("copied");
    QTest::newRow("hidden folder of the home") << QStringLiteral("~/.cache/sky.png") << true;
    QTest::newRow("under /tmp") << QStringLiteral("/tmp/ombrix-preview-test-sky.png") << true;
    QTest::newRow("plain folder of the home") << QStringLiteral("~/Pictures/sky.png") << false;
    QTest::newRow("missing picture under /tmp") << QStringLiteral("/tmp/ombrix-preview-test-none.png") << false;
    QTest::newRow("FIFO under /tmp") << QStringLiteral("/tmp/ombrix-preview-test-fifo.png") << false;
}

void PreviewFormTest::shouldCopyAPictureThatASnapCannotReadBesideThePage()
{
    QFETCH(QString, picture);
    QFETCH(bool, copied);
    const QString snapHome = home.filePath(QStringLiteral("home"));
    const ScopedVariable variable("HOME", QFile::encodeName(snapHome));
    picture.replace(u'~', snapHome);
    const QByteArray sky = "pretend picture bytes";
    if (picture.endsWith(QStringLiteral("fifo.png"))) {
        QFile::remove(picture);
        QVERIFY(::mkfifo(QFile::encodeName(picture).constData(), 0600) == 0);  // opening it would wait for a writer
    } else if (!picture.endsWith(QStringLiteral("none.png"))) {
        QVERIFY(QDir().mkpath(QFileInfo(picture).path()));
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(sky) == sky.size());
    }
    ombrix::platform::setPageSandbox({ombrix::SandboxKind::snap, "firefox"});
    generate(QStringLiteral("Ab"));
    clickRadio(preview->ImageRadioButton);
    fixture::typeKeys(preview->ImageNameEdit, picture);

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    const QString page = localPath(shell.opened.value(0));
    const QString copy = page.chopped(4) + QStringLiteral(".png");
    const QStringList listed = copied ? QStringList{page, copy} : QStringList{page};
    QCOMPARE(preview->writtenPages, listed);
    const QString background = copied ? copy : picture;
    QCOMPARE(openedPage(), startPage("background=\"file://" + QFile::encodeName(background) + "\">"));
    if (copied) {
        QCOMPARE(readFile(copy), sky);
        QCOMPARE(QFileInfo(copy).permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
    preview.reset();
    QVERIFY(!QFileInfo::exists(page) && !QFileInfo::exists(copy));
    QFile::remove(picture);
}

void PreviewFormTest::shouldDeleteThePagesWhenDestroyed()
{
    generate(QStringLiteral("Ab"));
    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);
    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);
    QCOMPARE(pages().size(), 2);

    preview.reset();

    QCOMPARE(pages(), QStringList());
    QCOMPARE(QDir(temp.path()).entryList({QStringLiteral("ombrix-*")}, QDir::AllEntries | QDir::Hidden), QStringList());
}

// The main window deletes its preview while it is still whole: the pages go, and nothing
// of the main window has gone before the preview.
void PreviewFormTest::shouldGoFirstWhenTheMainWindowGoes()
{
    generate(QStringLiteral("Ab"));
    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);
    QCOMPARE(pages().size(), 1);
    PreviewWindow* owned = preview.release();  // the main window's from here
    const QPointer<QWidget> codeBox = window->codeBox;
    bool codeBoxThere = false;
    connect(owned, &QObject::destroyed, this, [&] { codeBoxThere = !codeBox.isNull(); });

    window.reset();

    QVERIFY(codeBoxThere);
    QCOMPARE(pages(), QStringList());
}

// Until its host hands it the code's lines and the colour dialog, a preview has nothing to
// page and no dialog to open.
void PreviewFormTest::shouldPageNothingAndOpenNoDialogBeforeItIsServed()
{
    generate(QStringLiteral("Ab"));
    PreviewWindow unserved(window.get());

    unserved.ViewBtnClick(unserved.ViewBtn);
    unserved.BgColorDblClick(unserved.BgColor);

    QCOMPARE(shell.opened.size(), 0);
    QCOMPARE(pages(), QStringList());
    QCOMPARE(unserved.BgColor->color(), ombrix::clWhite);
}

void PreviewFormTest::shouldDrawTheBrowserIconOnBothButtons()
{
    QCOMPARE(middleOf(preview->ViewBtn->icon()), qRgb(0, 0, 255));
    QCOMPARE(middleOf(window->btnPreview->icon()), qRgb(0, 0, 255));

    preview.reset();
    window.reset();
    DefBrowserIcon::shutDown();
    window = fixture::shownMainWindow();
    preview = std::make_unique<PreviewWindow>(window.get());
    window->setPreviewForm(preview.get());

    QCOMPARE(qAlpha(middleOf(preview->ViewBtn->icon())), 0);
    QCOMPARE(qAlpha(middleOf(window->btnPreview->icon())), 0);
    QCOMPARE(preview->ViewBtn->iconSize(), QSize(16, 16));
}

// The page carries the code box's bytes as the generator wrote them: a no-break space
// (code 160) is a letter of its own and stays byte A0.
void PreviewFormTest::shouldPageTheNoBreakSpaceAsByteA0()
{
    generate(QStringLiteral("a\u00A0b"));
    showPreview();

    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);

    QVERIFY(openedPage().contains("<font color=\"#7F7F7F\">\xA0</font>"));
}

// A pasted million letters go through the slider, the generator, the copy and the page.
void PreviewFormTest::shouldTakeAMillionLetterPasteThroughTheWholeChain()
{
    const QString words = QStringLiteral("Пример текста ");
    const QString text = words.repeated(1000000 / words.size() + 1).left(1000000);
    QApplication::clipboard()->setText(text);
    window->edText->setFocus();

    window->edText->paste();

    QCOMPARE(window->edText->text(), text);
    QCOMPARE(window->MiddleColorPos->maximum(), 1000000);
    QCOMPARE(window->MiddleColorPos->value(), 500000);
    QTest::mouseClick(window->generateButton, Qt::LeftButton);
    QCOMPARE(window->codeBox->lineCount(), std::size_t{1000000});
    QTest::mouseClick(window->btnCopyHTML, Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    QVERIFY(copied.startsWith(QStringLiteral("<font color=\"#FFFFFF\">П</font><font color=\"#FFFFFF\">р</font>")));
    QVERIFY(copied.endsWith(QStringLiteral("&nbsp;<font color=\"#000000\">т</font>")));
    QCOMPARE(copied.size(), qsizetype(window->codeBox->code().size() - 2 * 1000000));  // no line ends
    showPreview();
    QTest::mouseClick(preview->ViewBtn, Qt::LeftButton);
    QVERIFY(openedPage().contains(ombrix::platform::toCp1251(copied)));
}

QTEST_MAIN(PreviewFormTest)
#include "preview_form_test.moc"
