#pragma once
// The cloud database's four REST calls. A player's records live under
// databaseURL + "Users/" + id; requests carry no credentials.
//
// Every call checks what it is about to send where the URL is built: the id
// must have the cloud id form, the record name must be one of the nine save
// names, and a body must be JSON the database stores as sent (keys it
// accepts, at most kMaxBodyBytes). Anything else is never sent; the handler
// gets the refusal as an error, like any failed request, with the next frame.
//
// There is no built-in database: a build without HELLHAND_DATABASE_URL (and
// a game started without --database-url) has none, and then nothing is sent
// anywhere; every call is refused the same way.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Http.h"
#include "platform/services/Json.h"

namespace hellhand {

using CloudError = platform::HttpError;

// Each handler runs once per request with the answer (or the error's message)
// and the error, if any.
using PostSaveFileCallback =
    std::function<void(const std::string& response, const std::optional<CloudError>& e)>;
using PostAllSavesCallback =
    std::function<void(const std::string& response, const std::optional<CloudError>& e)>;
using GetSaveFileCallback =
    std::function<void(const std::string& saveFile, const std::optional<CloudError>& e)>;
using GetAllSavesCallback =
    std::function<void(const std::string& saveFiles, const std::optional<CloudError>& e)>;

class DatabaseHandler {
  public:
    // The base URL, ending in "/". Built in from HELLHAND_DATABASE_URL; empty
    // when the build names none.
    static std::string databaseURL;
    // Sets databaseURL from an http(s) URL (a missing final "/" is added).
    // False, and nothing changes, for anything else.
    static bool SetDatabaseURL(std::string_view url);
    // True when there is a database to talk to.
    static bool Configured() { return !databaseURL.empty(); }

    static void PostSaveFile(const std::string& userId, const std::string& saveFileName,
                             const std::string& saveFile, PostSaveFileCallback callback);
    static void PostAllSaves(const std::string& userId, const std::string& saveFiles,
                             PostAllSavesCallback callback);
    // The same with the bundle as built: checked and written without parsing
    // its text again (export runs on the frame thread).
    static void PostAllSavesJson(const std::string& userId, const platform::Json& saveFiles,
                                 PostAllSavesCallback callback);
    static void GetSaveFile(const std::string& userId, const std::string& saveFileName,
                            GetSaveFileCallback callback);
    static void GetAllSaves(const std::string& userId, GetAllSavesCallback callback);

    // The database takes a write of up to 256 MB through its REST interface
    // (Firebase Realtime Database, "Limits": size of a single write request).
    static constexpr std::size_t kDatabaseWriteLimit = 256'000'000;
    // A bundle is sent only when the game can read it back: an import reads
    // the node as one answer, which the HTTP client takes up to its body cap.
    static constexpr std::size_t kMaxBodyBytes =
        std::min<std::size_t>(kDatabaseWriteLimit, platform::HttpLimits{}.maxBodyBytes);
    // The database refuses data nested deeper than this.
    static constexpr int kMaxDepth = 32;

    // One of "UserSave", ..., "KeyInventory", "AccountSave".
    static bool IsSaveFileName(std::string_view name);
    // Why the database would not store `body` as sent (empty when it would):
    // not JSON, too large, or holding what DataProblem names. A bundle
    // (`bundle` true) may only have the save names and "RunRecords" as members.
    static std::string CheckBody(const std::string& body, bool bundle);
    // The same for a body already parsed (`bytes`: the length of its text).
    static std::string CheckBody(const platform::Json& body, std::size_t bytes, bool bundle);
    // A key the database accepts: 1 to 768 bytes, none of . $ # [ ] / or
    // control characters.
    static bool IsDatabaseKey(std::string_view key);
    // The first thing in `j` the database would not hold, in words ("a text
    // of 2,001 characters (at most 2,000)", "a key of 9,000 bytes (at most
    // 768)", "data nested deeper than 32 levels"); empty when there is none.
    // The same bounds hold for what is sent and for what is taken back.
    static std::string DataProblem(const platform::Json& j);
};

// True for the answer of a read that found nothing: the JSON text null.
bool IsNullAnswer(std::string_view text);

}  // namespace hellhand
