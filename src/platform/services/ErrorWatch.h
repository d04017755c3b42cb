#pragma once
// An error line is a fault unless someone said it would come. A test or a
// driver script plants the error lines it provokes (PlantedError); while the
// watch is on, every other error line is kept, so that the test or the script
// can fail on it. A line is planted when it contains the text of a plant that
// is alive when the line is logged.
#include <string>
#include <vector>

namespace hellhand::platform {

class ErrorWatch {
  public:
    // Starts keeping the unplanted error lines (those kept before are dropped).
    static void Start();
    // Stops, and gives the unplanted error lines logged since Start.
    static std::vector<std::string> Stop();
    // The unplanted error lines logged since Start, the watch going on.
    static std::vector<std::string> Unplanted();
    // The log calls this for every error line.
    static void Note(const std::string& line);
};

// While it lives, error lines that contain `fragment` are expected (an empty
// fragment plants nothing).
class PlantedError {
  public:
    explicit PlantedError(std::string fragment);
    ~PlantedError();
    PlantedError(const PlantedError&) = delete;
    PlantedError& operator=(const PlantedError&) = delete;

    const std::string& Fragment() const { return fragment_; }
    // How many error lines this plant took so far.
    int Matched() const;

  private:
    friend class ErrorWatch;
    std::string fragment_;
    int matched_ = 0;
};

}  // namespace hellhand::platform
