/*
 * Sorts folder entries for playback with a numeric-mode collator. Each name's sort key is computed
 * once, and the sort then works on keyed copies of the entries. Names that the collator finds
 * equal are ordered by their encoded bytes.
 */
#include "TvwPlayingOrder.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <vector>

namespace Tvwa {

namespace {

// The default collator of the C locale compares code points and ignores numeric mode;
// a listing must still put img2 before img10 there.
QLocale collationLocale()
{
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                           : locale;
}

} // namespace

TvwPlayingOrder::TvwPlayingOrder()
    : m_collator(collationLocale())
{
    // Numeric mode compares runs of digits by their value, not character by character.
    m_collator.setNumericMode(true);
}

bool TvwPlayingOrder::Key::operator<(const Key& other) const
{
    const int order = collated.compare(other.collated);
    // When the collation is equal, for example x1 and x01, the order falls back to comparing the
    // names' QFile::encodeName bytes.
    return order != 0 ? order < 0 : rawName < other.rawName;
}

TvwPlayingOrder::Key TvwPlayingOrder::keyOf(const QString& fileName) const
{
    return {m_collator.sortKey(fileName), QFile::encodeName(fileName)};
}

void TvwPlayingOrder::sort(QList<QFileInfo>& entries) const
{
    struct Keyed
    {
        Key key;
        QFileInfo info;
    };
    std::vector<Keyed> keyed;
    // One key per entry, built before sorting rather than at each comparison.
    keyed.reserve(size_t(entries.size()));
    for (const QFileInfo& info : std::as_const(entries))
        keyed.push_back({keyOf(info.fileName()), info});
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed& a, const Keyed& b) { return a.key < b.key; });

    // The list is refilled in sorted order from the keyed copies.
    entries.clear();
    for (const Keyed& k : keyed)
        entries.append(k.info);
}

} // namespace Tvwa
