/*
 * Serves object files from below a root directory. handle checks the key's syntax; resolve maps it
 * to a canonical path and rejects anything that leaves the root or is not a regular file; the file
 * is then read whole into the response with a content type from its extension. Errors go out as
 * JSON with statusCode as a string: 400 for a malformed key, 404 for every other miss.
 */
#include "storage_handler.h"

#include <fstream>
#include <map>
#include <sstream>

#include "http_reply.h"

namespace devstack {

namespace {
void sendStorageError(httplib::Response& response, int status, const std::string& error,
                      const std::string& message) {
    sendJson(response, status,
             nlohmann::ordered_json{
                 {"statusCode", std::to_string(status)}, {"error", error}, {"message", message}});
}

// Rejects empty keys, absolute paths, backslashes, NUL bytes and any empty, . or .. segment:
// a/b.png passes, a//b.png and a/../b.png fail.
bool isPlainRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find('\0') != std::string::npos) {
        return false;
    }
    std::stringstream segments(path);
    std::string segment;
    while (std::getline(segments, segment, '/')) {
        if (segment.empty() || segment == "." || segment == "..") return false;
    }
    // Tested apart because getline yields no empty last segment for a key such as a/.
    return path.back() != '/';
}

// Compares path elements, not text, so /data/root2/x is not inside /data/root.
bool isInside(const std::filesystem::path& root, const std::filesystem::path& candidate) {
    auto rootIt = root.begin();
    auto it = candidate.begin();
    for (; rootIt != root.end(); ++rootIt, ++it) {
        if (it == candidate.end() || *it != *rootIt) return false;
    }
    return true;
}
}  // namespace

StorageHandler::StorageHandler(const std::string& root) {
    std::error_code error;
    root_ = std::filesystem::weakly_canonical(root, error);
    // When canonicalising fails, the absolute form of the given root is used.
    if (error) root_ = std::filesystem::absolute(root);
}

std::optional<std::filesystem::path> StorageHandler::resolve(const std::string& objectPath) const {
    if (!isPlainRelativePath(objectPath)) return std::nullopt;
    std::error_code error;
    // canonical follows symlinks and fails when the file does not exist, so a link that points out
    // of the root is caught by isInside.
    const auto file = std::filesystem::canonical(root_ / objectPath, error);
    if (error || !isInside(root_, file) || !std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return file;
}

void StorageHandler::handle(const std::string& objectPath, httplib::Response& response) const {
    if (!isPlainRelativePath(objectPath)) {
        sendStorageError(response, 400, "InvalidKey", "Invalid key: " + objectPath);
        return;
    }
    const auto file = resolve(objectPath);
    std::ifstream stream;
    if (file) stream.open(*file, std::ios::binary);
    // A file that cannot be opened gets the same 404 as a missing one.
    if (!file || !stream) {
        sendStorageError(response, 404, "not_found", "Object not found");
        return;
    }
    std::ostringstream content;
    content << stream.rdbuf();
    // No status of our own: httplib answers 206 when it serves a byte range, else 200.
    response.set_header("Cache-Control", "max-age=3600");
    response.set_content(content.str(), contentTypeFor(*file).c_str());
}

std::string contentTypeFor(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> types = {
        {".png", "image/png"},         {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},       {".gif", "image/gif"},
        {".webp", "image/webp"},       {".svg", "image/svg+xml"},
        {".json", "application/json"}, {".txt", "text/plain; charset=utf-8"},
    };
    std::string extension = file.extension().string();
    // Lower-cased first, so .PNG maps to image/png; an unlisted or absent extension gives
    // application/octet-stream.
    for (auto& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto it = types.find(extension);
    return it == types.end() ? "application/octet-stream" : it->second;
}

}  // namespace devstack
