// SPDX-License-Identifier: MIT
#include "platform/clipboard.h"

#include "platform/codepage.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ombrix::platform {
namespace {

class SystemClipboard final : public Clipboard {
public:
    bool setText(const QByteArray& text) override
    {
        QClipboard* board = QGuiApplication::clipboard();
        if (board == nullptr)
            return false;
        board->setText(fromCp1251(text));
        return true;
    }
};

Clipboard* current = nullptr;

} // namespace

Clipboard& clipboard()
{
    static SystemClipboard system;
    return current != nullptr ? *current : system;
}

void setClipboard(Clipboard* replacement) { current = replacement; }

} // namespace ombrix::platform
