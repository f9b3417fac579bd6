/*
 * Turns the measured figures into a printed table and one verdict. PrintGoals first collects rows,
 * one for the large copy and two for each linear goal, and only then prints them and combines
 * their results. A row with an empty goal is shown for comparison and has no say in the verdict.
 */
#include "bench/end_to_end/goal_report.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kMebibyte = 1024.0 * 1024.0;
constexpr double kMicrosecondsPerMillisecond = 1000.0;
constexpr double kMillisecondsPerSecond = 1000.0;
// The widths are ints because printf's * takes an int. They are minimums: a longer text is not cut
// but pushes the columns after it to the right.
constexpr int kWhatWidth = 44;
constexpr int kMeasuredWidth = 44;
constexpr int kGoalWidth = 34;

struct Row {
    std::string what;
    std::string measured;
    std::string goal;  // empty: the row only gives the base of the next one
    bool met = false;
};

// Cuts the result at 159 characters, the buffer less its terminator. Arguments must match the
// format, so strings go in as C strings.
std::string Text(const char* format, ...) {
    char text[160];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

// Works from the right, so a comma already placed does not shift the positions still to come:
// 10000 has five digits, gets its comma at 2 and becomes 10,000. 500 starts at 0 and stays as it
// is.
std::string WithThousands(int number) {
    std::string digits = std::to_string(number);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

double MebibytesPerSecond(double milliseconds) {
    return static_cast<double>(kLargeFileBytes) / kMebibyte /
           (milliseconds / kMillisecondsPerSecond);
}

// Two rows for one linear goal: the smaller size, then the larger beside the goal.
void AddLinearRows(std::vector<Row>& rows, const char* what, const char* unit, const int counts[2],
                   const double milliseconds[2]) {
    for (int size = 0; size < 2; ++size) {
        Row row;
        row.what = WithThousands(counts[size]) + " " + what;
        row.measured = Text("%.1f ms (%.2f us/%s)", milliseconds[size],
                            milliseconds[size] * kMicrosecondsPerMillisecond / counts[size], unit);
        if (size == 1) {
            // With 40 ms for the smaller size, 440 ms for the larger gives 11.0x and meets a goal
            // of 12, while 500 ms gives 12.5x and misses it.
            const double ratio = milliseconds[1] / milliseconds[0];
            const double factor = static_cast<double>(counts[1]) / counts[0];
            row.measured += Text(", %.1fx", ratio);
            row.goal = Text("%gx the %ss in <= %gx the time", factor, unit, kLinearGoal);
            row.met = ratio <= kLinearGoal;
        }
        rows.push_back(row);
    }
}

}  // namespace

bool PrintGoals(const GoalFigures& figures) {
    std::vector<Row> rows;
    // Both sides copy the same bytes, so the ratio of throughputs is the inverse ratio of times:
    // cp at 300 ms against the plug-in at 400 ms is a share of 0.75.
    const double share = figures.LargeCpMs / figures.LargeCopyMs;
    rows.push_back(
        {Text("%.0f MiB device -> PC, no link limit", kLargeFileBytes / kMebibyte),
         Text("%.0f MiB/s, %.0f %% of cp's %.0f MiB/s", MebibytesPerSecond(figures.LargeCopyMs),
              share * 100.0, MebibytesPerSecond(figures.LargeCpMs)),
         Text(">= %.0f %% of cp's throughput", kLargeCopyGoal * 100.0), share >= kLargeCopyGoal});
    AddLinearRows(rows, "small files copied into one folder", "file", kSmallCopyCounts,
                  figures.SmallCopyMs);
    AddLinearRows(rows, "same-stem names listed", "name", kSameStemCounts,
                  figures.SameStemListingMs);

    std::printf("%-*s  %-*s  %-*s  %s\n", kWhatWidth, "what", kMeasuredWidth, "measured",
                kGoalWidth, "goal", "met");
    bool allMet = true;
    for (const Row& row : rows) {
        std::printf("%-*s  %-*s  %-*s  %s\n", kWhatWidth, row.what.c_str(), kMeasuredWidth,
                    row.measured.c_str(), kGoalWidth, row.goal.c_str(),
                    row.goal.empty() ? "" : (row.met ? "yes" : "NO"));
        // A base row keeps met at false, so counting it would turn the verdict false whatever the
        // figures are.
        if (!row.goal.empty()) allMet = allMet && row.met;
    }
    return allMet;
}
