// SPDX-License-Identifier: MIT
#include "oracle.h"

#include "mainwindow/main_window.h"
#include "preview/preview_window.h"
#include "widgets/panel.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using ombrix::mainwindow::MainWindow;
using ombrix::preview::PreviewWindow;

namespace monkey {

namespace {

QString colour(const ombrix::widgets::Panel* panel) { return ombrix::widgets::colourName(panel->color()); }

} // namespace

Generated Generated::of(const MainWindow& window)
{
    Generated state{window.edText->text(), colour(window.begColor), colour(window.endColor), std::nullopt,
                    window.bbCode->isChecked()};
    // The middle colour and the slider keep values in two-colour mode too, so the mode button
    // decides whether they count.
    if (window.btnToggleOmbrixType->isChecked())
        state.middle = std::pair{colour(window.midColor), window.MiddleColorPos->value()};
    return state;
}

QStringList Generated::options() const
{
    QStringList options{QStringLiteral("--from"), from, QStringLiteral("--to"), to};
    // With the slider at 4 this adds --middle, the colour, --at and 4; without a middle colour
    // neither option is passed.
    if (middle)
        options << QStringLiteral("--middle") << middle->first << QStringLiteral("--at") << QString::number(middle->second);
    if (bbCode)
        options << QStringLiteral("--bbcode");
    return options;
}

QStringList styleOptions(const MainWindow& window)
{
    QStringList options;
    const std::pair<const QToolButton*, const char*> styles[] = {
        {window.btnBld, "--bold"}, {window.btnItl, "--italic"}, {window.btnUndrl, "--underline"}};
    for (const auto& [button, option] : styles) {
        if (button->isChecked())
            options << QString::fromLatin1(option);
    }
    return options;
}

QStringList pageOptions(const PreviewWindow& preview)
{
    const QFont font = preview.FontPanel->font();
    // A font sized in pixels reports a point size of -1. It is converted at 96 pixels and 72
    // points to the inch: 16 pixels give 12 points, and 15 give 11.25, rounded to 11.
    const int points = font.pointSize() > 0 ? font.pointSize() : qRound(font.pixelSize() * 72.0 / 96.0);
    QStringList options{QStringLiteral("--background"), colour(preview.BgColor), QStringLiteral("--font"),
                        font.family(), QStringLiteral("--size"), QString::number(points)};
    const std::pair<bool, const char*> styles[] = {
        {font.bold(), "--bold"}, {font.italic(), "--italic"}, {font.underline(), "--underline"}};
    for (const auto& [on, option] : styles) {
        if (on)
            options << QString::fromLatin1(option);
    }
    return options;
}

QByteArray Oracle::run(const QStringList& options, const QString& text, QString* error) const
{
    QProcess process;
    process.start(program_, options);
    process.write(text.toUtf8());
    // Marks the end of the input; a program that reads its standard input to the end would
    // otherwise go on waiting.
    process.closeWriteChannel();
    // The wait also fails when the program could not be started. Two minutes is less than the
    // three that main.cpp allows an action, so a single stuck run is reported here with its
    // options. On success error is left untouched.
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QStringLiteral("ombrix-code %1 failed (%2): %3")
                     .arg(options.join(u' '), QString::number(process.exitCode()),
                          QString::fromUtf8(process.readAllStandardError()));
        return {};
    }
    return process.readAllStandardOutput();
}

QByteArray Oracle::page(const QStringList& options, const QString& text, QString* error) const
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.htm"));
    // The page goes to the file, so the returned output is not used. Since run() only ever sets
    // error, the caller must pass it empty or the test below gives up on a good page. The file is
    // read whole before the folder is deleted on return.
    run(QStringList{QStringLiteral("--page"), path} + options, text, error);
    QFile page(path);
    if (!error->isEmpty() || !page.open(QIODevice::ReadOnly))
        return {};
    return page.readAll();
}

} // namespace monkey
