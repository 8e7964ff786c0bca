#pragma once

#include <QIcon>
#include <QPixmap>

#include <optional>

// The decision on an invoice as an icon: waiting (none) in the secondary colour, accepted in the
// primary colour, declined in the error colour.
namespace acceptance_icon {
QIcon icon(const std::optional<bool>& accept);
QPixmap pixmap(const std::optional<bool>& accept, int size);
// The payment cell's tick (paid) or cross (unpaid).
QIcon paidIcon(bool paid);
} // namespace acceptance_icon
