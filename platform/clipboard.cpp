// SPDX-License-Identifier: MIT
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ombrix::platform {
namespace {

class SystemClipboard final : public Clipboard {
public:
    bool setText(QByteArray utf8) override
    {
        QClipboard* board = QGuiApplication::clipboard();
        if (board == nullptr)
            return false;
        // The bytes as they are: the clipboard's text, which the system hands out in every
        // text form, without a copy in UTF-16 of a text that may run to tens of MB.
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/plain"), utf8);
        board->setMimeData(data);
        return true;
    }

    bool setMimeData(std::unique_ptr<QMimeData> data) override
    {
        QClipboard* board = QGuiApplication::clipboard();
        if (board == nullptr)
            return false;
        board->setMimeData(data.release());  // the clipboard owns it from here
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

std::unique_ptr<QMimeData> richTextData(QByteArray html, QByteArray plain)
{
    // Both flavours as the clipboard hands them out, without a copy in UTF-16.
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("text/html"), html);
    data->setData(QStringLiteral("text/plain"), plain);
    return data;
}

} // namespace ombrix::platform
