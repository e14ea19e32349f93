// SPDX-License-Identifier: MIT
#pragma once

// A random user of the windows: seeded, so that a run is repeated exactly by its seed and its
// number of actions. Each action is done as a user does it (keys, clicks, pastes, dialogs
// answered), then the windows' state is read back and held against what it must be.

#include "oracle.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>

namespace ombrix::mainwindow {
class MainWindow;
}
namespace ombrix::preview {
class PreviewWindow;
}
class QWidget;

namespace ombrix::widgets {
class Panel;
}

namespace monkey {

/** What a run did and found. */
struct Figures {
    long actions = 0;
    long checks = 0;
    long compared = 0;  // of them, outputs held against ombrix-code's
    long faults = 0;
};

class Monkey {
public:
    /** `opened` is the file where the default browser records each page it is given. */
    Monkey(ombrix::mainwindow::MainWindow& main, ombrix::preview::PreviewWindow& preview, const Oracle& oracle, std::uint64_t seed, QString opened);

    /** Does one random action and checks what follows; false after a fault. */
    bool step();

    const Figures& figures() const { return figures_; }
    const QString& lastAction() const { return action_; }
    const QString& fault() const { return fault_; }

private:
    struct Action {
        int weight;
        void (Monkey::*run)();
    };
    static const Action kActions[];

    // Actions.
    void typeLetters();
    void typeOutsideTheTextBox();
    void editKeys();
    void paste();
    void generateByKey();
    void generateByButton();
    void copy();
    void toggleMode();
    void moveSlider();
    void toggleStyle();
    void togglePreview();
    void chooseCodeType();
    void chooseColour();
    void chooseBackground();
    void chooseFont();
    void view();
    void about();
    void codeBoxMenu();
    void screenReaderAction();

    // Helpers.
    std::uint64_t below(std::uint64_t n) { return rng_() % n; }
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    QString letters(int count, bool outsideToo);
    void click(QWidget* widget);
    std::optional<QColor> answerColourDialog(ombrix::widgets::Panel* panel);
    void activate();
    void afterGeneration(bool couldGenerate);
    void checkCopy();
    void checkState();
    void checkTextControls();
    void checkCodeControls();
    void check(bool holds, const QString& what);
    void checkEqual(const QByteArray& got, const QByteArray& expected, const QString& what);
    bool waitFor(const std::function<bool()>& state, const QString& what);

    ombrix::mainwindow::MainWindow& main_;
    ombrix::preview::PreviewWindow& preview_;
    const Oracle& oracle_;
    std::mt19937_64 rng_;
    QString opened_;
    std::optional<Generated> generated_;
    std::function<void(QWidget*)> answer_;  // for the modal window that the action opens
    Figures figures_;
    QString action_;
    QString fault_;
};

} // namespace monkey
