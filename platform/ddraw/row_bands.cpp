#include "row_bands.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace orva_ddraw {

namespace {

// Below this, waking another thread costs more than the copy it would take.
constexpr std::size_t kBytesPerBand = std::size_t(1) << 20;

// Workers that wait for bands. Made once per process and never destroyed:
// threads that outlive static destruction must not find it gone.
class BandWorkers {
public:
    BandWorkers()
    {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const int workers = int(std::min<unsigned>(cores, kMostBandThreads)) - 1;
        for (int i = 0; i < workers; ++i) std::thread([this] { serve(); }).detach();
        workers_ = workers;
    }

    int workers() const { return workers_; }

    void run(int bands, const std::function<void(int)>& band)
    {
        std::lock_guard one(running_);  // one picture at a time
        {
            std::lock_guard lock(mutex_);
            job_ = &band;
            bands_ = bands;
            next_ = 0;
            unfinished_ = bands;
        }
        wake_.notify_all();
        // The caller takes bands as well: no band waits for a busy core.
        for (;;) {
            int b;
            {
                std::lock_guard lock(mutex_);
                if (next_ >= bands_) break;
                b = next_++;
            }
            band(b);
            finish();
        }
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return unfinished_ == 0; });
        job_ = nullptr;
    }

private:
    void finish()
    {
        std::lock_guard lock(mutex_);
        if (--unfinished_ == 0) done_.notify_all();
    }

    void serve()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return job_ && next_ < bands_; });
            const int b = next_++;
            const std::function<void(int)>* job = job_;
            lock.unlock();
            (*job)(b);
            lock.lock();
            if (--unfinished_ == 0) done_.notify_all();
        }
    }

    std::mutex running_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* job_ = nullptr;
    int bands_ = 0, next_ = 0, unfinished_ = 0;
    int workers_ = 0;
};

BandWorkers* band_workers()
{
    // A forked child has none of its parent's threads: it starts its own.
    static pid_t owner = 0;
    static BandWorkers* workers = nullptr;
    static std::mutex creating;
    std::lock_guard lock(creating);
    if (!workers || owner != getpid()) {
        workers = new BandWorkers;
        owner = getpid();
    }
    return workers;
}

}  // namespace

void for_each_row_band(int rows, std::size_t bytesPerRow,
                       const std::function<void(int first, int end)>& work)
{
    if (rows <= 0) return;
    const std::size_t bytes = std::size_t(rows) * bytesPerRow;
    int bands = int(std::min<std::size_t>(kMostBandThreads, bytes / kBytesPerBand));
    bands = std::min(bands, rows);
    if (bands > 1) {
        BandWorkers* workers = band_workers();
        bands = std::min(bands, workers->workers() + 1);
        if (bands > 1) {
            workers->run(bands, [&](int b) {
                work(int(std::int64_t(rows) * b / bands),
                     int(std::int64_t(rows) * (b + 1) / bands));
            });
            return;
        }
    }
    work(0, rows);
}

}  // namespace orva_ddraw
