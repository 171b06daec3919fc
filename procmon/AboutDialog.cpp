#include "AboutDialog.h"

#include "TvwVersionInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Width in device-independent pixels; the pixmap itself is scaled to this times the device pixel
// ratio.
constexpr int IconWidth = 96;

// Returns a new label with no parent; it is parented when its layout is installed on the dialog.
QLabel* textLabel(const QString& text, int pixelSize, int weight = QFont::Normal)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setWindowTitle(tr("About this app"));

    auto* columns = new QHBoxLayout(this);
    columns->setSpacing(16);

    auto* left = new QVBoxLayout;
    // Falls back to 1.0 while the dialog has no screen yet.
    const qreal ratio = screen() ? screen()->devicePixelRatio() : 1.0;
    QPixmap icon(QStringLiteral(":/icons/default-theme/ui-icons/app_icon.svg"));
    // On a ratio-2 screen the pixmap is scaled to 96 × 2 = 192 physical pixels, and marking it
    // with that ratio draws it 96 logical pixels wide.
    icon = icon.scaledToWidth(int(IconWidth * ratio), Qt::SmoothTransformation);
    icon.setDevicePixelRatio(ratio);
    auto* iconLabel = new QLabel;
    iconLabel->setPixmap(icon);
    left->addWidget(iconLabel);
    left->addSpacerItem(new QSpacerItem(32, 32, QSizePolicy::Minimum, QSizePolicy::Expanding));
    columns->addLayout(left);

    auto* right = new QVBoxLayout;
    right->addWidget(textLabel(tr("Tessaview Process Monitor"), 18, QFont::Bold));
    right->addWidget(new QLabel(tr("Version %1").arg(QStringLiteral("3.3.4.0."))));
    right->addWidget(textLabel(Tvwa::TvwVersionInfo().copyright(), 10));
    right->addSpacerItem(new QSpacerItem(32, 32, QSizePolicy::Expanding, QSizePolicy::Expanding));
    auto* buttons = new QHBoxLayout;
    buttons->addSpacerItem(new QSpacerItem(32, 32, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* close = new QPushButton(tr("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addWidget(close);
    right->addLayout(buttons);
    columns->addLayout(right);

    resize(420, 220);
}
