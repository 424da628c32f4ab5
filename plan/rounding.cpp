#include "plan/rounding.h"

#include "tables/dive_tables.h"

#include <QStringView>

#include <string_view>
#include <vector>

namespace plan {
namespace {

QString fromTable(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A whole number written in ASCII digits alone, or nothing. More digits than
// fit are no number here: every table stops long before.
std::optional<qint64> wholeNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > 15)
        return std::nullopt;
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

// The minutes of a time written "H:MM", the minutes 00 to 59, or nothing.
std::optional<qint64> clockMinutes(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0 || text.size() - colon - 1 != 2)
        return std::nullopt;
    const auto hours = wholeNumber(text.left(colon));
    const auto minutes = wholeNumber(text.mid(colon + 1));
    if (!hours || !minutes || *minutes > 59)
        return std::nullopt;
    return *hours * 60 + *minutes;
}

// A surface interval as the diver gives it: "H:MM", or minutes alone.
std::optional<qint64> intervalMinutes(QStringView text)
{
    return text.contains(u':') ? clockMinutes(text) : wholeNumber(text);
}

// The list's entry for `given`: the entry itself, or the smallest entry
// that is not smaller than it. Nothing for 0, for what is no number, and
// past the list's largest entry.
std::optional<QString> roundedUp(const std::vector<std::string_view>& entries, const QString& given)
{
    for (const std::string_view entry : entries)
        if (fromTable(entry) == given)
            return given;
    const auto wanted = wholeNumber(given);
    if (!wanted || *wanted == 0)
        return std::nullopt;
    std::optional<qint64> best;
    std::string_view bestEntry;
    for (const std::string_view entry : entries) {
        const auto value = wholeNumber(fromTable(entry));
        if (value && *value >= *wanted && (!best || *value < *best)) {
            best = value;
            bestEntry = entry;
        }
    }
    if (!best)
        return std::nullopt;
    return fromTable(bestEntry);
}

} // namespace

std::optional<QString> depthToUse(const QString& given)
{
    return roundedUp({divetables::kDepths.begin(), divetables::kDepths.end()}, given);
}

std::optional<QString> bottomTimeToUse(std::size_t row, const QString& given)
{
    const auto rows = divetables::firstDiveRows();
    if (row >= rows.size())
        return std::nullopt;
    std::vector<std::string_view> times;
    for (const auto& entry : rows[row].entries)
        times.push_back(entry.bottomTime);
    return roundedUp(times, given);
}

std::optional<QString> intervalToUse(std::size_t group, const QString& given)
{
    if (group >= divetables::kGroups.size())
        return std::nullopt;
    const auto entries = divetables::intervalEntries(divetables::kGroups[group]);
    for (const auto& entry : entries)
        if (fromTable(entry.text) == given)
            return given;
    const auto minutes = intervalMinutes(given);
    if (!minutes)
        return std::nullopt;
    // The ranges are read off the list's own texts, "0:29 - 0:49".
    constexpr QStringView dash = u" - ";
    for (const auto& entry : entries) {
        const QString range = fromTable(entry.text);
        const qsizetype at = range.indexOf(dash);
        if (at < 0)
            continue;
        const auto from = clockMinutes(QStringView(range).left(at));
        const auto to = clockMinutes(QStringView(range).mid(at + dash.size()));
        if (from && to && *from <= *minutes && *minutes <= *to)
            return range;
    }
    return std::nullopt;
}

std::optional<QString> secondDepthToUse(std::size_t group, const QString& given)
{
    if (group >= divetables::kGroups.size())
        return std::nullopt;
    std::vector<std::string_view> depths;
    for (const auto& row : divetables::repetitiveRowsOf(divetables::kGroups[group]))
        depths.push_back(row.depth);
    return roundedUp(depths, given);
}

} // namespace plan
