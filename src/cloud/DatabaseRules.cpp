/*
 * Derives the database's access rules from the C++ types of the save records. RuleOf picks a check
 * by type; for a record it lets Reflect hand each field to FieldVisitor, which calls RuleOf again.
 * AddKind stores the result under the record's key, and DatabaseRules gathers the records below
 * "Users/$userId". A change to a record's Reflect therefore changes the rules as well.
 */
#include "cloud/DatabaseRules.h"

#include <type_traits>

#include "cloud/CloudBundle.h"

namespace hellhand {

using platform::Json;

namespace {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

// The rules of one value: its own check, and those of its children.
struct Rule {
    // Kept apart from the children because a list has to join its element's check with the index
    // test in a single ".validate".
    std::string check;
    Json children = Json::object();
};

// Lists inside lists need wildcards of their own names: $index, $index2, ...
template <class T>
Rule RuleOf(int lists);

// The field reference serves only to deduce its type; the value is never read.
struct FieldVisitor {
    Json* node;
    int lists;
    template <class F>
    void operator()(const char* name, F&) {
        Rule r = RuleOf<F>(lists);
        Json field = r.children;
        if (!r.check.empty()) field[".validate"] = r.check;
        (*node)[name] = std::move(field);
    }
};

template <class T>
Rule RuleOf(int lists) {
    // Must come before the arithmetic branch, since std::is_arithmetic is true for bool too.
    if constexpr (std::is_same_v<T, bool>) {
        return {"newData.isBoolean()"};
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return {"newData.isNumber()"};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {"newData.isString() && newData.val().length <= " +
                std::to_string(DatabaseRuleLimits::kMaxTextLength)};
    } else if constexpr (IsShared<T>::value) {
        return RuleOf<typename T::element_type>(lists);
    } else if constexpr (IsVector<T>::value) {
        // An outer list gets "$index", a list inside it "$index2".
        const std::string wild =
            "$index" + (lists == 0 ? std::string() : std::to_string(lists + 1));
        Rule element = RuleOf<typename T::value_type>(lists + 1);
        Json entry = element.children;
        // The pattern sets no length, so the digit limit is what bounds the list: four digits
        // allow 0 to 9999.
        entry[".validate"] = wild + ".matches(/^[0-9]+$/) && " + wild + ".length <= " +
                             std::to_string(DatabaseRuleLimits::kMaxListIndexDigits) + " && " +
                             element.check;
        Rule list;
        list.check = "newData.hasChildren()";
        list.children[wild] = std::move(entry);
        return list;
    } else {
        Rule r;
        r.check = "newData.hasChildren()";
        // Reflect needs an object to run on, so every reflected type must be default
        // constructible.
        T probe{};
        FieldVisitor v{&r.children, lists};
        probe.Reflect(v);
        // Matches any member not named above and refuses it.
        r.children["$other"] = Json{{".validate", false}};
        return r;
    }
}

template <class Kind>
void AddKind(Json& user) {
    Rule r = RuleOf<Kind>(0);
    Json node = r.children;
    node[".validate"] = r.check;
    user[Kind::kKey] = std::move(node);
}

}  // namespace

Json DatabaseRules() {
    Json user = Json::object();
    const std::string idForm = "$userId.length === 10 && $userId.matches(/^[0-9A-F]+$/)";
    user[".read"] = idForm;
    user[".write"] = idForm;
    // Must precede the two overrides below, because AddKind assigns the whole node and would wipe
    // them.
    AddKind<UserSave>(user);
    // A profile is stored only under its own id: a node that names another
    // player's id would make whoever imports it export over that player.
    user[UserSave::kKey][".validate"] = "newData.hasChildren(['userId'])";
    user[UserSave::kKey]["userId"][".validate"] = "newData.isString() && newData.val() === $userId";
    AddKind<AchievementSave>(user);
    AddKind<DungeonSave>(user);
    AddKind<CampaignSave>(user);
    AddKind<CharacterConsInventory>(user);
    AddKind<CharacterEquipment>(user);
    AddKind<CharacterInventory>(user);
    AddKind<KeyInventory>(user);
    AddKind<AccountSave>(user);
    AddKind<CloudRunRecords>(user);
    user["$other"] = Json{{".validate", false}};
    Json rules = Json::object();
    // Access granted at an upper level cannot be withdrawn further down, so the root stays closed
    // and only the "$userId" nodes grant it.
    rules[".read"] = false;
    rules[".write"] = false;
    rules["Users"] = Json{{"$userId", std::move(user)}};
    return Json{{"rules", std::move(rules)}};
}

std::string DatabaseRulesText() {
    return DatabaseRules().dump(2) + "\n";
}

}  // namespace hellhand
