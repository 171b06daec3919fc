/*
 * timeRuns calls the operation runs times, timing each call on its own, and returns the sorted
 * times' middle, first and last entries.
 */
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

// Runs an operation repeatedly and summarises its wall-clock times in milliseconds.
struct BenchTimings
{
    double median = 0;
    double min = 0;
    double max = 0;
};

template <typename Operation> BenchTimings timeRuns(int runs, Operation operation)
{
    std::vector<double> milliseconds;
    milliseconds.reserve(runs);
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        operation();
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    // runs must be at least 1; with an even count the upper middle time is taken, e.g. index 2 of
    // 4.
    return {milliseconds[milliseconds.size() / 2], milliseconds.front(), milliseconds.back()};
}
