/*
 * Converts the Content settings of a TvwConfig to and from one JSON section of a settings row.
 * write always emits all five keys. apply changes only the settings whose keys the section
 * contains, so a row from an older version leaves newer settings at their current values. A
 * section that is not valid changes nothing.
 */
#include "TvwContentSection.h"

#include "TvwConfig.h"
#include "TvwJsonSection.h"
#include "TvwStoredText.h"

#include <QJsonObject>

namespace Tvwa {

namespace {

const QString Duration = QStringLiteral("Duration");
const QString DurationIncrementOnePerTenSec = QStringLiteral("DurationIncrementOnePerTenSec");
const QString VideoOwnDuration = QStringLiteral("VideoOwnDuration");
const QString BackgroundColor = QStringLiteral("BackgroundColor");
// Misspelt in stored rows; kept as it is.
const QString ExtractingDurationEmbededInName = QStringLiteral("ExtractingDurationEmbededInName");

// What a value that is not a number gives: a new window's settings.
constexpr int DefaultDuration = 5000;
// The shortest the settings page offers (0.1 s): it would raise anything shorter unannounced.
constexpr int ShortestDuration = 100;

} // namespace

QByteArray TvwContentSection::write(const TvwConfig& config)
{
    // The colour is written with alpha as #AARRGGBB, which QColor parses back in apply.
    return TvwJsonSection::toJson({
        {Duration, qint64(config.duration())},
        {DurationIncrementOnePerTenSec, config.durationIncrementOnePerTenSec()},
        {VideoOwnDuration, config.videoUseOwnDuration()},
        {BackgroundColor, config.backgroundColor().name(QColor::HexArgb)},
        {ExtractingDurationEmbededInName, config.extractingDurationEmbeddedInName()},
    });
}

void TvwContentSection::apply(TvwConfig& config, const QByteArray& json)
{
    const TvwJsonSection section(json, QStringLiteral("Content"));
    if (!section.isValid())
        return;
    if (section.contains(Duration))
        config.setDuration(section.integer(Duration, DefaultDuration, ShortestDuration));
    if (section.contains(DurationIncrementOnePerTenSec))
        config.setDurationIncrementOnePerTenSec(
            section.value(DurationIncrementOnePerTenSec).toBool(false));
    if (section.contains(VideoOwnDuration))
        config.setVideoUseOwnDuration(section.value(VideoOwnDuration).toBool(false));
    if (section.contains(BackgroundColor))
        config.setBackgroundColor(QColor(section.text(BackgroundColor, TvwStoredText::NameLength)));
    if (section.contains(ExtractingDurationEmbededInName))
        config.setExtractingDurationEmbeddedInName(
            section.value(ExtractingDurationEmbededInName).toBool(true));
}

} // namespace Tvwa
