/*
 * Builds the REST requests for a player's cloud records and holds back those that fail a check.
 * Each request first passes CheckPath, and an upload then passes Refuse with the finding of
 * CheckBody; only after that does the HTTP client get it. Sent and refused requests both report
 * through a handler made by Wrap, so the caller's callback sees one shape of result. A failed
 * check has already moved the callback away, so the calling method must return at once. All
 * requests share the static databaseURL.
 */
#include "cloud/DatabaseHandler.h"

#include <array>

#include "cloud/CloudId.h"
#include "cloud/DatabaseRules.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "platform/services/Format.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Utf8.h"
#include "progress/AccountSave.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/CharacterConsInventory.h"
#include "world/DungeonSave.h"
#include "world/KeyInventory.h"
#include "world/RunRecords.h"

#ifndef HELLHAND_DATABASE_URL
#define HELLHAND_DATABASE_URL ""
#endif

namespace hellhand {

using platform::HttpError;
using platform::HttpErrorKind;
using platform::HttpResponse;

// Request paths are appended directly, so a set URL has to end in "/". An empty one must stay
// empty, because Configured() takes any text at all for a database.
std::string DatabaseHandler::databaseURL = [] {
    std::string url = HELLHAND_DATABASE_URL;
    if (!url.empty() && url.back() != '/') url += '/';
    return url;
}();

namespace {

// Names that may stand in a URL. The run records are not among them: CheckBody lets them through
// as a member of a bundle, but they cannot be read or written alone.
constexpr std::array<std::string_view, 9> kSaveNames = {
    UserSave::kKey,           AchievementSave::kKey,        DungeonSave::kKey,
    CampaignSave::kKey,       CharacterConsInventory::kKey, CharacterEquipment::kKey,
    CharacterInventory::kKey, KeyInventory::kKey,           AccountSave::kKey};

using Handler = std::function<void(const std::string&, const std::optional<CloudError>&)>;

// The returned handler owns its callback and id, so it does not depend on the caller's strings
// while the request is under way. On an error the callback gets the masked message as its text and
// the error beside it; on success it gets the body and no error. An empty callback is allowed and
// the answer is dropped.
platform::HttpHandler Wrap(Handler callback, std::string userId) {
    return [callback = std::move(callback), userId = std::move(userId)](const HttpResponse& r) {
        if (!callback) return;
        if (r.error) {
            CloudError e = *r.error;
            e.message = MaskCloudIdIn(e.message, userId);  // an error page may echo the path
            callback(e.message, e);
        } else {
            callback(r.body, std::nullopt);
        }
    };
}

// False (and the handler gets the refusal next frame) when the id or name
// may not go into a URL.
bool CheckPath(const std::string& userId, const std::string* name, Handler& callback) {
    // The first test that fails gives the reason. A null name, as the whole-bundle calls pass,
    // skips the last test. The callback is moved from only on refusal, so after true the caller
    // can still hand it to the real request.
    std::string why;
    if (!DatabaseHandler::Configured())
        why = "no cloud database is set up in this build";
    else if (!IsCloudIdForm(userId))
        why = "the id " + MaskCloudId(userId) + " is not a cloud id";
    else if (name && !DatabaseHandler::IsSaveFileName(*name))
        why = "'" + platform::Excerpt(*name, 40) + "' is not a save name";
    if (why.empty()) return true;
    platform::Log::Error("cloud: request not sent: " + why);
    platform::Http().Fail(HttpError{HttpErrorKind::Refused, 0, "request not sent: " + why},
                          Wrap(std::move(callback), userId));
    return false;
}

// An empty reason means the body passed. Callers put this behind CheckPath with ||, so a refused
// path neither has its body checked nor uses the moved callback a second time.
bool Refuse(const std::string& userId, const std::string& why, Handler& callback) {
    if (why.empty()) return true;
    platform::Log::Error("cloud: upload not sent: " + why);
    platform::Http().Fail(HttpError{HttpErrorKind::Refused, 0, "upload not sent: " + why},
                          Wrap(std::move(callback), userId));
    return false;
}

// Walks the value depth first and returns the first problem met. The depth test comes before any
// descent, so it also bounds the recursion: the root is level 1, and a value at level 33 is
// reported.
std::string Problem(const platform::Json& j, int depth) {
    if (depth > DatabaseHandler::kMaxDepth)
        return "data nested deeper than " + std::to_string(DatabaseHandler::kMaxDepth) + " levels";
    if (j.is_string()) {
        const std::size_t n = platform::Utf8Characters(j.get_ref<const std::string&>());
        if (n > static_cast<std::size_t>(DatabaseRuleLimits::kMaxTextLength))
            return "a text of " + platform::Nn(static_cast<double>(n), 0) +
                   " characters (at most " + platform::Nn(DatabaseRuleLimits::kMaxTextLength, 0) +
                   ")";
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // IsDatabaseKey refuses such a key too, but testing the length first yields a message
            // that gives the size.
            if (it.key().size() > 768)
                return "a key of " + platform::Nn(static_cast<double>(it.key().size()), 0) +
                       " bytes (at most 768)";
            if (!DatabaseHandler::IsDatabaseKey(it.key()))
                return "a key the database refuses ('" + platform::Excerpt(it.key(), 40) + "')";
            std::string deeper = Problem(it.value(), depth + 1);
            if (!deeper.empty()) return deeper;
        }
    } else if (j.is_array()) {
        for (const auto& e : j) {
            std::string deeper = Problem(e, depth + 1);
            if (!deeper.empty()) return deeper;
        }
    }
    return {};
}

}  // namespace

bool DatabaseHandler::SetDatabaseURL(std::string_view url) {
    const bool web = url.starts_with("https://") || url.starts_with("http://");
    const std::size_t schemeEnd = url.find("://") + 3;
    if (!web || url.size() <= schemeEnd) return false;
    // A '?' or '#' would make the appended path part of a query or fragment. The cast keeps bytes
    // above 0x7f from comparing as negative and being taken for control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '?' || c == '#')
            return false;
    databaseURL = std::string(url);
    if (databaseURL.back() != '/') databaseURL += '/';
    return true;
}

bool DatabaseHandler::IsSaveFileName(std::string_view name) {
    for (auto n : kSaveNames)
        if (n == name) return true;
    return false;
}

// The length counts bytes, not characters. Bytes from 0x80 up pass, so keys in UTF-8 beyond ASCII
// are accepted.
bool DatabaseHandler::IsDatabaseKey(std::string_view key) {
    if (key.empty() || key.size() > 768) return false;
    for (char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '.' || c == '$' || c == '#' || c == '[' || c == ']' ||
            c == '/')
            return false;
    }
    return true;
}

std::string DatabaseHandler::CheckBody(const std::string& body, bool bundle) {
    // Tested before parsing so that an oversized text is never parsed. The empty object only fills
    // the parameter: the other overload returns its size message before looking at it.
    if (body.size() > kMaxBodyBytes)
        return CheckBody(platform::Json::object(), body.size(), bundle);
    std::string error;
    auto j = platform::ParseJson(body, &error);
    if (!j) return "the data is not JSON (" + error + ")";
    return CheckBody(*j, body.size(), bundle);
}

std::string DatabaseHandler::CheckBody(const platform::Json& j, std::size_t bytes, bool bundle) {
    if (bytes > kMaxBodyBytes)
        return "the data is " + std::to_string(bytes) + " bytes, more than the " +
               std::to_string(kMaxBodyBytes) + " the cloud accepts";
    if (!j.is_object()) return "the data is not a JSON object";
    // Only the top-level names are compared here; what lies beneath them is left to DataProblem.
    if (bundle)
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!IsSaveFileName(it.key()) && it.key() != CloudRunRecords::kKey)
                return "the bundle has a member '" + platform::Excerpt(it.key(), 40) +
                       "' that is no save";
    if (std::string why = DataProblem(j); !why.empty()) return "the data holds " + why;
    return {};
}

void DatabaseHandler::PostSaveFile(const std::string& userId, const std::string& saveFileName,
                                   const std::string& saveFile, PostSaveFileCallback callback) {
    if (!CheckPath(userId, &saveFileName, callback) ||
        !Refuse(userId, CheckBody(saveFile, false), callback))
        return;
    platform::Http().Put(databaseURL + "Users/" + userId + "/" + saveFileName + ".json", saveFile,
                         Wrap(std::move(callback), userId));
}

void DatabaseHandler::PostAllSaves(const std::string& userId, const std::string& saveFiles,
                                   PostAllSavesCallback callback) {
    if (!CheckPath(userId, nullptr, callback) ||
        !Refuse(userId, CheckBody(saveFiles, true), callback))
        return;
    // A PUT replaces the player's whole node, so a record absent from the bundle is gone from the
    // cloud copy afterwards.
    platform::Http().Put(databaseURL + "Users/" + userId + ".json", saveFiles,
                         Wrap(std::move(callback), userId));
}

void DatabaseHandler::PostAllSavesJson(const std::string& userId, const platform::Json& saveFiles,
                                       PostAllSavesCallback callback) {
    if (!CheckPath(userId, nullptr, callback)) return;
    // One dump serves both as the byte count for the check and as the body sent. It must stay
    // behind CheckPath, which spares the work for a refused id.
    std::string text = platform::Dump(saveFiles);
    if (!Refuse(userId, CheckBody(saveFiles, text.size(), true), callback)) return;
    platform::Http().Put(databaseURL + "Users/" + userId + ".json", std::move(text),
                         Wrap(std::move(callback), userId));
}

void DatabaseHandler::GetSaveFile(const std::string& userId, const std::string& saveFileName,
                                  GetSaveFileCallback callback) {
    if (!CheckPath(userId, &saveFileName, callback)) return;
    // The body reaches the callback as received; a record that does not exist arrives as the text
    // null, which IsNullAnswer recognises.
    platform::Http().Get(databaseURL + "Users/" + userId + "/" + saveFileName + ".json",
                         Wrap(std::move(callback), userId));
}

void DatabaseHandler::GetAllSaves(const std::string& userId, GetAllSavesCallback callback) {
    if (!CheckPath(userId, nullptr, callback)) return;
    platform::Http().Get(databaseURL + "Users/" + userId + ".json",
                         Wrap(std::move(callback), userId));
}

std::string DatabaseHandler::DataProblem(const platform::Json& j) {
    return Problem(j, 1);
}

bool IsNullAnswer(std::string_view text) {
    // Trims the JSON whitespace before comparing: for " null\n" b is 1 and e is 4, leaving four
    // characters. Blank text is not a null answer.
    const auto b = text.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return false;
    const auto e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1) == "null";
}

}  // namespace hellhand
