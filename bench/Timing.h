#pragma once
// Clocks of the benchmarks: wall time, the game thread's own CPU time (what the frame costs the thread that
// builds it, without the GPU driver's worker threads), and the median of a run's samples, which a busy
// machine disturbs less than the mean.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace bench {

inline double wallUs() {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double threadCpuUs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// Samples kept without allocating inside a timed loop (the room is reserved up front).
class Samples {
public:
    explicit Samples(std::size_t room = 1 << 16) { values_.reserve(room); }
    void add(double v) {
        if (values_.size() < values_.capacity()) {
            values_.push_back(v);
        }
    }
    double median() const {
        if (values_.empty()) {
            return 0;
        }
        std::vector<double> v = values_;
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    std::size_t size() const { return values_.size(); }

private:
    std::vector<double> values_;
};

} // namespace bench
