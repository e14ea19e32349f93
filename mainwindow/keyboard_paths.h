// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace ombrix::mainwindow {

class MainWindow;

/** The keyboard's way to the controls that Tab does not reach, as desktop programs give it:
 *  F6 (Shift+F6 backwards) moves the focus from pane to pane: the text fields (text box,
 *  slider, code box, among which Tab moves as before), the tool bar, the colour panels and,
 *  while it is shown, the preview window. In the tool bar and among
 *  the panels the arrow keys, Home and End move the focus, Space and Enter work the control
 *  and Esc goes back to the text fields. A panel with the focus stands above the others. */
class KeyboardPaths : public QObject {
    Q_OBJECT
public:
    explicit KeyboardPaths(MainWindow* window);

    /** The preview window, a pane while it is shown; F6 and Shift+F6 work in it too. */
    void servePreview(QWidget* preview);

    /** The next (or, with `forward` false, the previous) pane takes the focus. */
    void movePane(bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Pane { Fields, ToolBar, Panels, Preview };

    void paneAction(QWidget* owner, const QKeySequence& key, bool forward);
    QList<QWidget*> toolButtons() const;  // the enabled ones, left to right
    QList<QWidget*> panels() const;       // the shown ones: start, middle, end
    QList<QWidget*> paneFields() const;
    bool enter(Pane pane);
    Pane currentPane() const;
    bool moveAlong(QWidget* from, int key);
    void remember(QWidget* now);
    static bool focusOn(QWidget* target);
    static bool focusFirst(const QList<QWidget*>& candidates, QWidget* preferred);

    MainWindow* window_;
    QPointer<QWidget> preview_;
    QPointer<QWidget> lastField_;
    QPointer<QWidget> lastButton_;
    QPointer<QWidget> lastPanel_;
};

} // namespace ombrix::mainwindow
