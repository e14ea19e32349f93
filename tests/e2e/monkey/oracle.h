// SPDX-License-Identifier: MIT
#pragma once

// What ombrix-code writes for a state of the windows: the reference that the random user's
// copies, code box and preview pages are held against.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace ombrix::mainwindow {
class MainWindow;
}
namespace ombrix::preview {
class PreviewWindow;
}

namespace monkey {

/** What the code box was made from: the window's state at the last generation. */
struct Generated {
    QString text;
    QString from;
    QString to;
    std::optional<std::pair<QString, int>> middle;  // colour and letter, in three-colour mode
    bool bbCode = false;

    /** Read from the window now, as a generation reads it. */
    static Generated of(const ombrix::mainwindow::MainWindow& window);
    /** ombrix-code's options for this state. */
    QStringList options() const;
};

/** The styles of the B, I and U buttons as ombrix-code's options. */
QStringList styleOptions(const ombrix::mainwindow::MainWindow& window);

/** The preview page's settings as ombrix-code's options (background colour, font, styles). */
QStringList pageOptions(const ombrix::preview::PreviewWindow& preview);

/** Runs ombrix-code. */
class Oracle {
public:
    explicit Oracle(QString program) : program_(std::move(program)) {}

    /** Its standard output for `options` and `text` on standard input; empty with `error`
     *  set when it failed. */
    QByteArray run(const QStringList& options, const QString& text, QString* error) const;

    /** The page that --page writes for `options` and `text`. */
    QByteArray page(const QStringList& options, const QString& text, QString* error) const;

private:
    QString program_;
};

} // namespace monkey
