#pragma once
#include "platform/core/Random.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orchardy::Scripts::Core::Utils {

// A text that may be absent: nullopt stands for a null text.
using Text = std::optional<std::string_view>;

enum class TextMatchOptions { None = 0, IgnoreCase = 1 };

// Small helpers for lists, dictionaries, texts and numbers. A list argument
// passed by pointer may be null; an index outside a list, where a function
// does not say otherwise, gets the container's own error. "Default" is T{};
// a "new instance" is T{} too, or a new object for a shared_ptr element.
class CollectionUtilities {
public:
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) { return !list || list->empty(); }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>& list) { return list.empty(); }
    template <class K, class V, class C, class A>
    static bool IsNullOrEmpty(const std::map<K, V, C, A>* dictionary) { return !dictionary || dictionary->empty(); }
    static bool IsNullOrEmpty(Text text) { return !text || text->empty(); }

    template <class T>
    static std::vector<T>* NullIfEmpty(std::vector<T>* list) { return IsNullOrEmpty(list) ? nullptr : list; }
    template <class T>
    static std::string CountToString(const std::vector<T>* list) { return list ? std::to_string(list->size()) : "NULL"; }
    static size_t TotalCount(const std::vector<std::vector<int>>& lists);

    // Default for an empty list, without drawing a number.
    template <class T>
    static T GetRandom(const std::vector<T>& list, platform::Random& random) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
    }

    template <class T>
    static T Last(const std::vector<T>& list) { return list.empty() ? T{} : list.back(); }
    template <class T>
    static T TryGetLast(const std::vector<T>* list) { return IsNullOrEmpty(list) ? T{} : list->back(); }
    template <class T>
    static T TryGet(const std::vector<T>* list, int index) { return TryGet(list, index, T{}); }
    template <class T>
    static T TryGet(const std::vector<T>* list, int index, const T& defaultValue) {
        return InRange(list, index) ? (*list)[static_cast<size_t>(index)] : defaultValue;
    }
    template <class T>
    static T TryTake(std::vector<T>* list, int index) {
        if (!InRange(list, index)) return T{};
        T taken = std::move((*list)[static_cast<size_t>(index)]);
        list->erase(list->begin() + index);
        return taken;
    }
    template <class T>
    static int TryGetIndex(const std::vector<T>* list, const T& object) {
        if (!list || IsNull(object)) return -1;
        auto it = std::find(list->begin(), list->end(), object);
        return it == list->end() ? -1 : static_cast<int>(it - list->begin());
    }
    template <class T>
    static int TryGetIndexOrAdd(std::vector<T>* list, const T& object) {
        if (!list || IsNull(object)) return -1;
        const int index = TryGetIndex(list, object);
        if (index >= 0) return index;
        list->push_back(object);
        return static_cast<int>(list->size()) - 1;
    }
    template <class T>
    static bool AddIfNew(std::vector<T>& list, const T& value) {
        if (std::find(list.begin(), list.end(), value) != list.end()) return false;
        list.push_back(value);
        return true;
    }
    static std::vector<std::string>& TryAddIfNewAndNotAmpty(std::vector<std::string>& lst, Text text);
    template <class T, class U>
    static void ForceSet(std::vector<T>* list, int index, U&& value) {
        if (!list || index < 0) return;
        if (list->size() <= static_cast<size_t>(index)) list->resize(static_cast<size_t>(index) + 1);
        (*list)[static_cast<size_t>(index)] = static_cast<T>(std::forward<U>(value));
    }
    template <class T>
    static bool TryRemoveTill(std::vector<T>* list, int maxCountLeft) {
        if (!list || static_cast<int>(list->size()) <= maxCountLeft) return false;
        list->erase(list->begin() + std::max(maxCountLeft, 0), list->end());
        return true;
    }
    template <class T>
    static T RemoveLast(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("RemoveLast of an empty list");
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }
    template <class T>
    static std::vector<T> RemoveLast(std::vector<T>& list, int count) {
        const size_t n = std::min(static_cast<size_t>(std::max(count, 0)), list.size());
        std::vector<T> removed(std::make_move_iterator(list.end() - static_cast<std::ptrdiff_t>(n)),
                               std::make_move_iterator(list.end()));
        list.resize(list.size() - n);
        return removed;
    }
    template <class T>
    static void Move(std::vector<T>& list, int oldIndex, int newIndex) {
        if (oldIndex == newIndex) return;
        T item = std::move(list.at(static_cast<size_t>(oldIndex)));
        list.erase(list.begin() + oldIndex);
        if (newIndex < 0 || static_cast<size_t>(newIndex) > list.size()) throw std::out_of_range("Move target");
        list.insert(list.begin() + newIndex, std::move(item));
    }
    template <class T>
    static T MoveFirstToLast(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("MoveFirstToLast of an empty list");
        T first = list.front();
        list.erase(list.begin());
        list.push_back(first);
        return first;
    }
    template <class T>
    static void SetFirst(std::vector<T>& list, const T& value) {
        auto it = std::find(list.begin(), list.end(), value);
        if (it == list.end()) {
            list.insert(list.begin(), value);
            return;
        }
        std::rotate(list.begin(), it, it + 1);
    }
    template <class T>
    static void Swap(std::vector<T>& list, int indexOfFirst) { Swap(list, indexOfFirst, indexOfFirst + 1); }
    template <class T>
    static void Swap(std::vector<T>& list, int indexA, int indexB) {
        std::swap(list.at(static_cast<size_t>(indexA)), list.at(static_cast<size_t>(indexB)));
    }
    // The array form: nothing for a null array, equal indexes or an index at
    // or beyond the length.
    template <class T>
    static void Swap(std::vector<T>* array, int a, int b) {
        if (!array || a == b || a < 0 || b < 0) return;
        if (static_cast<size_t>(a) >= array->size() || static_cast<size_t>(b) >= array->size()) return;
        std::swap((*array)[static_cast<size_t>(a)], (*array)[static_cast<size_t>(b)]);
    }
    template <class T>
    static std::vector<T> GetCopy(const std::vector<T>& array) { return array; }
    template <class T>
    static std::vector<T> Resize(const std::vector<T>* array, int to) {
        std::vector<T> resized(static_cast<size_t>(std::max(to, 0)));
        if (array) std::copy_n(array->begin(), std::min(array->size(), resized.size()), resized.begin());
        return resized;
    }
    template <class T>
    static std::vector<T> ExpandBy(const std::vector<T>* array, int add) {
        return Resize(array, static_cast<int>(array ? array->size() : 0) + add);
    }
    template <class T>
    static void Remove(std::vector<T>& array, int ind) {
        if (ind < 0 || static_cast<size_t>(ind) >= array.size()) throw std::out_of_range("Remove index");
        array.erase(array.begin() + ind);
    }
    template <class T>
    static T& AddAndInit(std::vector<T>& array) { return AddAndInit(array, 1); }
    template <class T>
    static T& AddAndInit(std::vector<T>& array, int add) {
        if (add < 1) throw std::invalid_argument("AddAndInit needs at least one element");
        for (int i = 0; i < add; ++i) array.push_back(NewInstance<T>());
        return array.back();
    }
    // An empty array (the null array too) becomes `ind` + 1 new instances.
    template <class T>
    static void InsertAfterAndInit(std::vector<T>& array, int ind) {
        if (array.empty()) {
            for (int i = 0; i <= ind; ++i) array.push_back(NewInstance<T>());
            return;
        }
        if (ind < -1 || static_cast<size_t>(ind) >= array.size()) throw std::out_of_range("InsertAfterAndInit index");
        array.insert(array.begin() + ind + 1, NewInstance<T>());
    }
    template <class T>
    static bool IsDefaultOrNull(const T& value) { return IsNull(value) || value == T{}; }

    template <class Map>
    static typename Map::mapped_type TryGet(const Map& dictionary, const typename Map::key_type& key) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? typename Map::mapped_type{} : it->second;
    }
    template <class Map>
    static typename Map::mapped_type& GetOrCreate(Map& dictionary, const typename Map::key_type& key) {
        auto it = dictionary.find(key);
        if (it != dictionary.end()) return it->second;
        return dictionary.emplace(key, NewInstance<typename Map::mapped_type>()).first->second;
    }
    template <class Map>
    static bool TryChangeKey(Map& dictionary, const typename Map::key_type& before, const typename Map::key_type& now) {
        if (dictionary.count(now) || !dictionary.count(before)) return false;
        auto node = dictionary.extract(before);
        node.key() = now;
        dictionary.insert(std::move(node));
        return true;
    }

    static bool SameAs(Text text, Text other);
    // Leading and trailing white space and a sign are allowed.
    static int ToIntFromTextSafe(Text text, int defaultReturn);
    static int CharToInt(char c) { return c - '0'; }
    static std::string ReplaceLastOccurrence(std::string_view source, std::string_view find, std::string_view replace);
    static std::string RemoveFirst(std::string_view name, int index);
    // Up to the first line feed or carriage return; nullopt for an empty text.
    static std::optional<std::string> FirstLine(std::string_view text);
    // Lengths count bytes.
    static std::string ToElipsisString(Text text, int maxLength);
    static std::string SimplifyTypeName(std::string_view name);
    static std::string SimplifyDirectory(std::string_view name);
    static std::string RemoveAssetsPart(std::string_view path);

    // `text` is a PATTERN (see TextPattern): its special characters keep their
    // meaning, and a pattern outside the supported subset matches nothing.
    // Developer and content texts only: never pass player or remote text as
    // `text` (or as `search` below).
    static bool IsSubstringOf(std::string_view text, std::string_view biggerText,
                              TextMatchOptions options = TextMatchOptions::None);
    static bool IsIncludedIn(std::string_view sub, std::string_view big);
    // An empty search matches; a search without a blank is matched ignoring
    // case; otherwise every blank-separated part must match under `options`.
    static bool AreSubstringsOf(std::string_view search, std::string_view name,
                                TextMatchOptions options = TextMatchOptions::None);

    // 999 (and an info line) when either text is null.
    static int LevenshteinDistance(Text s, Text t);
    // The first text with the least distance below 999; -1 when none.
    static int FindMostSimilarFrom(Text s, const std::vector<std::string>& texts);
    // `name`, else `name` followed by 1, 2, 3 ... that equals no element.
    static std::string GetUniqueName(std::string_view name, const std::vector<std::string>& list);

    // Halves go to the even neighbour.
    static float RoundTo(float value, int digits);
    static float RoundTo6Dec(float value);

private:
    template <class T>
    static bool InRange(const std::vector<T>* list, int index) {
        return list && index >= 0 && static_cast<size_t>(index) < list->size();
    }
    template <class T>
    static bool IsNull(const T& value) {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) return value == nullptr;
        else if constexpr (requires { value == nullptr; }) return value == nullptr;
        else return false;
    }
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class U>
    struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
    template <class T>
    static T NewInstance() {
        if constexpr (IsSharedPtr<T>::value) return std::make_shared<typename T::element_type>();
        else return T{};
    }
};

} // namespace Orchardy::Scripts::Core::Utils
