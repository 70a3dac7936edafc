#pragma once

#include <httplib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace devstack {

// Public objects of the storage API, served from one local folder.
class StorageHandler {
  public:
    explicit StorageHandler(const std::string& root);

    void handle(const std::string& objectPath, httplib::Response& response) const;

    // The file for "<bucket>/<path>", or nullopt when the path is not a plain relative path
    // or leads outside the folder (also through symbolic links).
    std::optional<std::filesystem::path> resolve(const std::string& objectPath) const;

  private:
    std::filesystem::path root_;
};

std::string contentTypeFor(const std::filesystem::path& file);

}  // namespace devstack
