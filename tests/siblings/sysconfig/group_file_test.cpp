// The store's own layout of a ".grp": a text is pictured only when it is exactly what the store
// writes for the document it parses into, and a commit's edit writes, byte for byte, what
// applying the changes to the parsed document and dumping it whole writes.
#include "siblings/sysconfig/group_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using Json = nlohmann::json;

namespace {

// What the store writes for `doc`.
std::string StoreText(const Json& doc) {
  return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// A random text value: plain words, and now and then what a dump must escape or keeps as it is
// (quotes, backslashes, controls, a slash, non-ASCII letters, a character beyond the BMP).
std::string RandomText(std::mt19937& random) {
  static const char* const kPieces[] = {"Night", "Shift", " ", "A", "z", "0", "\"", "\\",
                                        "\n",    "\t",    "\x01", "\x1f", "/", "\x7f",
                                        "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"};
  std::string text;
  const size_t length = random() % 6;
  for (size_t k = 0; k < length; ++k) text += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
  return text;
}

// A key for a field the store does not know: a plain word, or in a wild document any text.
std::string RandomKey(std::mt19937& random, bool wild) {
  static const char* const kWords[] = {"alpha", "extra", "zeta", "groupsX", "formal"};
  return wild ? RandomText(random) : kWords[random() % 5];
}

// A random value for fields the store does not know, nested up to `depth`. Only a wild one may
// hold floats and keys with escapes, which the layout reader leaves to a full read.
Json RandomValue(std::mt19937& random, int depth, bool wild) {
  switch (random() % (depth > 0 ? 9 : 7)) {
    case 0:
      return nullptr;
    case 1:
      return random() % 2 == 0;
    case 2:
      return static_cast<int>(random() % 2001) - 1000;
    case 3:
      if (wild) return 0.5 * static_cast<int>(random() % 9);  // a float: its dump is nlohmann's
      return static_cast<int>(random() % 10);
    case 4:
      return 123456789012345678LL * (random() % 2 ? 1 : -1);
    case 5:
    case 6:
      return RandomText(random);
    case 7: {
      Json list = Json::array();
      for (unsigned k = random() % 3; k > 0; --k) {
        list.push_back(RandomValue(random, depth - 1, wild));
      }
      return list;
    }
    default: {
      Json object = Json::object();
      for (unsigned k = random() % 3; k > 0; --k) {
        object[RandomKey(random, wild)] = RandomValue(random, depth - 1, wild);
      }
      return object;
    }
  }
}

// A group as the store holds one, named `name`, with sets of day-map texts and now and then
// fields of its own.
Json RandomGroup(std::mt19937& random, const std::string& name, bool wild) {
  Json sets = Json::array();
  for (unsigned s = random() % 3; s > 0; --s) {
    Json maps = Json::array();
    for (unsigned m = random() % 3; m > 0; --m) maps.push_back(std::string(72, "0f8a"[random() % 4]));
    sets.push_back(Json{{"name", RandomText(random)},
                        {"resources", Json::array({RandomText(random)})},
                        {"schedules", Json::array({Json{{"name", RandomText(random)},
                                                        {"view", Json{{"dayMaps", maps},
                                                                      {"type", 2}}}}})}});
  }
  Json group{{"attributes", Json::array({26, -1})},
             {"desc", RandomText(random)},
             {"events", Json::array()},
             {"name", name},
             {"properties", Json::array()},
             {"sets", sets},
             {"type", static_cast<int>(random() % 5)}};
  if (random() % 4 == 0) group[RandomKey(random, wild)] = RandomValue(random, 2, wild);
  return group;
}

const char* const kNames[] = {"Night Shift", "Day", "Ni\xc3\xb1o", "a\"b", "Late", "Early"};

std::string RandomName(std::mt19937& random) { return kNames[random() % 6]; }

// A document of distinct groups, now and then with members of its own around them.
Json RandomDocument(std::mt19937& random, bool wild) {
  Json doc{{"format", 1}, {"groups", Json::array()}};
  std::vector<std::string> used;
  for (unsigned g = random() % 5; g > 0; --g) {
    const std::string name = RandomName(random);
    if (std::find(used.begin(), used.end(), name) != used.end()) continue;
    used.push_back(name);
    doc["groups"].push_back(RandomGroup(random, name, wild));
  }
  for (unsigned k = random() % 3; k > 0; --k) doc[RandomKey(random, wild)] = RandomValue(random, 2, wild);
  return doc;
}

// Texts that parse into the same document as the store's text, but are laid out otherwise.
std::vector<std::string> OtherLayouts(const Json& doc, const std::string& text) {
  std::vector<std::string> others = {
      doc.dump() + "\n",                       // compact
      doc.dump(4) + "\n",                      // another indent
      doc.dump(2, ' ', true) + "\n",           // every non-ASCII unit escaped
      text.substr(0, text.size() - 1),         // no final newline
      text + "\n",                             // two
      "\xef\xbb\xbf" + text,                   // a byte-order mark
      " " + text,                              // a blank before
  };
  // One blank more after the first colon, one tab instead of a blank of indentation.
  std::string spaced = text;
  const size_t colon = spaced.find(": ");
  if (colon != std::string::npos) others.push_back(spaced.insert(colon + 1, " "));
  std::string tabbed = text;
  const size_t indent = tabbed.find("\n  ");
  if (indent != std::string::npos) others.push_back(tabbed.replace(indent + 1, 1, "\t"));
  return others;
}

TEST(GroupFileLayout, OnlyTheStoresOwnTextIsPictured) {
  const unsigned seed = 97;
  std::mt19937 random(seed);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
    const bool wild = round % 2 == 1;
    const Json doc = RandomDocument(random, wild);
    const std::string text = StoreText(doc);
    ScGroupFileImage image;
    const bool pictured = PictureGroupFile(L"N1.grp", text, doc, image);
    // A wild document may hold what the reader leaves to a full read; any other is pictured.
    EXPECT_TRUE(pictured || wild) << text;
    if (pictured) {
      // Each group's place holds that group's own text, as the dump writes it at its depth.
      ASSERT_EQ(doc["groups"].size(), image.groups.size());
      for (size_t g = 0; g < image.groups.size(); ++g) {
        const std::string own = text.substr(image.groups[g].first, image.groups[g].second);
        EXPECT_EQ(doc["groups"][g], Json::parse(own, nullptr, false)) << "group " << g;
        EXPECT_EQ(doc["groups"][g]["name"].get<std::string>(), image.names[g]);
      }
      EXPECT_EQ(text, image.text);
    }
    for (const std::string& other : OtherLayouts(doc, text)) {
      if (other == text) continue;
      const Json parsed = Json::parse(other, nullptr, false);
      if (parsed.is_discarded()) continue;
      EXPECT_FALSE(PictureGroupFile(L"N1.grp", other, parsed, image)) << other;
      EXPECT_TRUE(image.path.empty()) << "a refused text leaves no picture";
    }
  }
}

TEST(GroupFileLayout, TextsADumpWritesOtherwiseAreNotPictured) {
  struct Row {
    const char* what;
    const char* text;
  };
  const Row kRows[] = {
      {"keys out of order", "{\n  \"groups\": [],\n  \"format\": 1\n}\n"},
      {"a key twice", "{\n  \"format\": 1,\n  \"format\": 1,\n  \"groups\": []\n}\n"},
      {"a key with an escape", "{\n  \"form\\u0061t\": 1,\n  \"groups\": []\n}\n"},
      {"an escaped slash", "{\n  \"format\": 1,\n  \"groups\": [],\n  \"x\": \"\\/\"\n}\n"},
      {"a letter escaped", "{\n  \"format\": 1,\n  \"groups\": [],\n  \"x\": \"\\u00e9\"\n}\n"},
      {"upper-case hex", "{\n  \"format\": 1,\n  \"groups\": [],\n  \"x\": \"\\u001F\"\n}\n"},
      {"a newline as \\u000a", "{\n  \"format\": 1,\n  \"groups\": [],\n  \"x\": \"\\u000a\"\n}\n"},
      {"a minus zero", "{\n  \"format\": 1,\n  \"groups\": [],\n  \"x\": -0\n}\n"},
      {"a leading zero", "{\n  \"format\": 01,\n  \"groups\": []\n}\n"},
      {"a fraction", "{\n  \"format\": 1.0,\n  \"groups\": []\n}\n"},
      {"an exponent", "{\n  \"format\": 1e0,\n  \"groups\": []\n}\n"},
      {"an empty array on two lines", "{\n  \"format\": 1,\n  \"groups\": [\n  ]\n}\n"},
      {"no groups at all", "{\n  \"format\": 1\n}\n"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    const Json doc = Json::parse(row.text, nullptr, false);
    ScGroupFileImage image;
    EXPECT_FALSE(PictureGroupFile(L"N1.grp", row.text, doc, image));
  }
  const char kOwn[] = "{\n  \"format\": 1,\n  \"groups\": [],\n  \"x\": \"\\u001f\\n\\\"\"\n}\n";
  ScGroupFileImage image;
  EXPECT_TRUE(PictureGroupFile(L"N1.grp", kOwn, Json::parse(kOwn), image)) << "the dump's own";
  EXPECT_EQ(std::string(kOwn), StoreText(Json::parse(kOwn)));
}

// The reference: the changes applied to the parsed document itself, as a commit always did.
Json Changed(Json doc, const std::vector<Json>& changes, ScStatus& status) {
  Json& groups = doc["groups"];
  auto find = [&groups](const std::string& name) {
    for (size_t i = 0; i < groups.size(); ++i) {
      if (groups[i]["name"] == name) return i;
    }
    return groups.size();
  };
  status = SC_OK;
  for (const Json& change : changes) {
    const std::string op = change["op"];
    if (op == "delete") {
      for (size_t i = find(change["name"]); i < groups.size(); i = find(change["name"])) {
        groups.erase(i);
      }
    } else if (op == "add") {
      if (find(change["group"]["name"]) < groups.size()) {
        status = SC_ERR_EXISTS;
        return Json();
      }
      groups.push_back(change["group"]);
    } else if (find(change["name"]) < groups.size()) {
      groups[find(change["name"])]["sets"] = change["sets"];
    }
  }
  return doc;
}

std::vector<Json> RandomChanges(std::mt19937& random, bool wild) {
  std::vector<Json> changes;
  for (unsigned k = 1 + random() % 5; k > 0; --k) {
    const std::string name = RandomName(random);
    switch (random() % 3) {
      case 0:
        changes.push_back(Json{{"op", "delete"}, {"name", name}});
        break;
      case 1:
        changes.push_back(Json{{"op", "add"}, {"group", RandomGroup(random, name, wild)}});
        break;
      default:
        changes.push_back(Json{
            {"op", "sets"}, {"name", name}, {"sets", RandomGroup(random, name, wild)["sets"]}});
    }
  }
  return changes;
}

// The texts of the sets of every "sets" change, in the store's layout where a set lies in it,
// as a commit records them; empty for the other changes.
std::vector<std::vector<std::string>> SetTexts(const std::vector<Json>& changes) {
  std::vector<std::vector<std::string>> texts(changes.size());
  for (size_t i = 0; i < changes.size(); ++i) {
    if (changes[i]["op"] != "sets") continue;
    for (const Json& set : changes[i]["sets"]) texts[i].push_back(DumpAtLevel(set, kSetLevel));
  }
  return texts;
}

// Applies change `i` of `changes` to `edit`, a change of sets through their texts.
ScStatus ApplyTo(ScGroupEdit& edit, const std::vector<Json>& changes,
                 const std::vector<std::vector<std::string>>& setTexts, size_t i) {
  if (changes[i]["op"] != "sets") return edit.Apply(changes[i]);
  edit.ReplaceSets(changes[i]["name"], setTexts[i], i);
  return SC_OK;
}

// Random changes to random documents: an edit of the pictured file and an edit of the parsed
// document both write exactly the reference's text, refuse the same changes, and picture what
// they wrote, so that the next commit can start from it.
TEST(GroupFileEdit, WritesWhatDumpingTheChangedDocumentWrites) {
  const unsigned seed = 2718;
  std::mt19937 random(seed);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
    const bool wild = round % 2 == 1;
    Json doc = RandomDocument(random, wild);
    const std::string before = StoreText(doc);
    ScGroupFileImage image;
    bool pictured = PictureGroupFile(L"N1.grp", before, doc, image);
    // Three commits one after the other, each from what the last one wrote.
    for (int commit = 0; commit < 3; ++commit) {
      const std::vector<Json> changes = RandomChanges(random, wild);
      ScStatus expectedStatus = SC_OK;
      const Json expected = Changed(doc, changes, expectedStatus);

      const std::vector<std::vector<std::string>> setTexts = SetTexts(changes);
      Json parsed = doc;
      ScGroupEdit fromDocument(parsed);
      ScStatus status = SC_OK;
      for (size_t i = 0; i < changes.size() && status == SC_OK; ++i) {
        status = ApplyTo(fromDocument, changes, setTexts, i);
      }
      ASSERT_EQ(expectedStatus, status);
      if (status != SC_OK) continue;
      ScGroupFileImage written;
      fromDocument.Write(L"N1.grp", std::string(), written);
      ASSERT_EQ(StoreText(expected), written.text) << "commit " << commit;
      // Each group's value, its sets given as texts included, is the changed document's.
      ASSERT_EQ(expected["groups"].size(), fromDocument.Groups().size());
      for (size_t g = 0; g < fromDocument.Groups().size(); ++g) {
        EXPECT_EQ(expected["groups"][g], fromDocument.Value(g)) << "group " << g;
      }

      if (pictured) {
        ScGroupEdit fromPicture(image);
        for (size_t i = 0; i < changes.size(); ++i) {
          ASSERT_EQ(SC_OK, ApplyTo(fromPicture, changes, setTexts, i));
        }
        ScGroupFileImage again;
        fromPicture.Write(L"N1.grp", std::string(), again);
        ASSERT_EQ(written.text, again.text) << "commit " << commit;
      }
      // What was written is pictured as reading it back would picture it.
      ScGroupFileImage reread;
      const bool readBack = PictureGroupFile(L"N1.grp", written.text, expected, reread);
      EXPECT_TRUE(readBack || wild);
      if (readBack) {
        EXPECT_EQ(reread.groups, written.groups);
        EXPECT_EQ(reread.names, written.names);
        EXPECT_EQ(reread.groupsBegin, written.groupsBegin);
        EXPECT_EQ(reread.groupsEnd, written.groupsEnd);
      }
      image = written;
      pictured = true;
      doc = expected;
    }
  }
}

}  // namespace
