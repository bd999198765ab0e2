// A small recursive-descent JSON reader that records where each value starts.
#include "host/json_lines.h"

#include <cstdlib>

namespace {

using Json = nlohmann::json;

// Reads JSON text in one pass into an nlohmann document and notes, under each value's JSON
// pointer, the line it starts on. ParseJsonWithLines starts it through Document; Value then picks
// the reader for the next character, and Object and Array call Value again with a longer pointer.
// The methods share the position m_at and leave it behind what they have read. Fail keeps the
// first message and its false travels up to Document, which adds the line. Text and output are
// held by reference and must outlive the reader.
class Reader {
 public:
  Reader(const std::string& text, JsonWithLines& out) : m_text(text), m_out(out) {}

  bool Document(std::string& problem) {
    // A byte order mark is no part of the document.
    if (m_text.compare(0, 3, "\xEF\xBB\xBF") == 0) m_at = 3;
    // The root's pointer is the empty string, where LineOf ends its search.
    bool ok = Value("", m_out.document);
    if (ok) {
      Skip();
      if (m_at != m_text.size()) ok = Fail("the text goes on after the document");
    }
    // m_line is where reading stopped, so it names the line of the failure.
    if (!ok) problem = "line " + std::to_string(m_line) + ": " + m_problem;
    return ok;
  }

 private:
  bool Fail(const std::string& what) {
    if (m_problem.empty()) m_problem = what;
    return false;
  }

  // The one place that counts lines. That is enough because a raw line break inside a text is
  // refused and no other token contains one; CR LF counts once.
  void Skip() {
    while (m_at < m_text.size()) {
      const char c = m_text[m_at];
      if (c == '\n') ++m_line;
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return;
      ++m_at;
    }
  }

  // Compares only the word's own length: after `truex` the reader stands at the x, and the caller
  // refuses it there.
  bool Literal(const char* word, Json value, Json& out) {
    const std::string w = word;
    if (m_text.compare(m_at, w.size(), w) != 0) return Fail("a value was expected");
    m_at += w.size();
    out = std::move(value);
    return true;
  }

  bool Value(const std::string& pointer, Json& out) {
    Skip();
    if (m_at >= m_text.size()) return Fail("the text ends where a value was expected");
    // Noted after the blanks are skipped, so a value on the line below its name gets its own line,
    // not the name's.
    m_out.lines[pointer] = m_line;
    const char c = m_text[m_at];
    if (c == '{') return Object(pointer, out);
    if (c == '[') return Array(pointer, out);
    if (c == '"') {
      std::string text;
      if (!String(text)) return false;
      out = text;
      return true;
    }
    if (c == 't') return Literal("true", true, out);
    if (c == 'f') return Literal("false", false, out);
    if (c == 'n') return Literal("null", nullptr, out);
    // Whatever starts no other value ends up here, and Number refuses it when it finds no digit.
    return Number(out);
  }

  bool Object(const std::string& pointer, Json& out) {
    out = Json::object();
    ++m_at;
    Skip();
    // The empty object is settled before the loop, which demands a name on every round; so
    // `{"a":1,}` fails after the comma.
    if (m_at < m_text.size() && m_text[m_at] == '}') return ++m_at, true;
    for (;;) {
      Skip();
      if (m_at >= m_text.size() || m_text[m_at] != '"') return Fail("a member name in quotes was expected");
      std::string name;
      if (!String(name)) return false;
      Skip();
      if (m_at >= m_text.size() || m_text[m_at] != ':') return Fail("a ':' was expected after \"" + name + "\"");
      ++m_at;
      Json member;
      // The name is escaped first: `a/b` inside `/x` becomes `/x/a~1b`, which cannot be taken for
      // two levels.
      if (!Value(pointer + "/" + PointerStep(name), member)) return false;
      // A name that comes twice keeps its last value.
      out[name] = std::move(member);
      Skip();
      if (m_at < m_text.size() && m_text[m_at] == ',') {
        ++m_at;
        continue;
      }
      if (m_at < m_text.size() && m_text[m_at] == '}') return ++m_at, true;
      return Fail("a ',' or '}' was expected");
    }
  }

  bool Array(const std::string& pointer, Json& out) {
    out = Json::array();
    ++m_at;
    Skip();
    if (m_at < m_text.size() && m_text[m_at] == ']') return ++m_at, true;
    // Elements are numbered from 0 in the pointer, as in `/list/0`. In `[1,]` the next round finds
    // `]` where a value must start and fails.
    for (size_t index = 0;; ++index) {
      Json element;
      if (!Value(pointer + "/" + std::to_string(index), element)) return false;
      out.push_back(std::move(element));
      Skip();
      if (m_at < m_text.size() && m_text[m_at] == ',') {
        ++m_at;
        continue;
      }
      if (m_at < m_text.size() && m_text[m_at] == ']') return ++m_at, true;
      return Fail("a ',' or ']' was expected");
    }
  }

  bool Hex4(unsigned& value) {
    if (m_at + 4 > m_text.size()) return Fail("a \\u escape needs four hex digits");
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = m_text[m_at++];
      // Each digit moves the earlier ones up four bits: 00e9 goes 0, 0, 14, 14 * 16 + 9 = 233.
      value <<= 4;
      if (c >= '0' && c <= '9') value |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') value |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') value |= static_cast<unsigned>(c - 'A' + 10);
      else return Fail("a \\u escape needs four hex digits");
    }
    return true;
  }

  // Writes one to four bytes by the size of the code. 0xE9 takes two: 0xC0 | 3 = 0xC3, then 0x80 |
  // 0x29 = 0xA9.
  static void AppendUtf8(std::string& text, unsigned code) {
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xE0 | (code >> 12));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (code >> 18));
      text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  bool String(std::string& text) {
    ++m_at;  // the opening quote
    for (;;) {
      if (m_at >= m_text.size()) return Fail("a text has no closing quote");
      const char c = m_text[m_at++];
      if (c == '"') return true;
      // Without the unsigned cast, bytes from 0x80 up could be negative and count as control
      // characters; so UTF-8 text passes unchanged.
      if (c == '\n' || static_cast<unsigned char>(c) < 0x20) return Fail("a text has a line break or control character in it");
      if (c != '\\') {
        text += c;
        continue;
      }
      if (m_at >= m_text.size()) return Fail("a text has no closing quote");
      const char e = m_text[m_at++];
      switch (e) {
        case '"': text += '"'; break;
        case '\\': text += '\\'; break;
        case '/': text += '/'; break;
        case 'b': text += '\b'; break;
        case 'f': text += '\f'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        case 'u': {
          unsigned code = 0;
          if (!Hex4(code)) return false;
          if (code >= 0xD800 && code < 0xDC00 && m_text.compare(m_at, 2, "\\u") == 0) {
            m_at += 2;
            unsigned low = 0;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low >= 0xE000) return Fail("a \\u escape pairs a surrogate wrongly");
            // Joins a surrogate pair, ten bits from each half: D83D and DE00 give 0x10000 + 0xF400
            // + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(text, code);
          break;
        }
        default:
          return Fail(std::string("a text has the unknown escape \\") + e);
      }
    }
  }

  bool Number(Json& out) {
    const size_t start = m_at;
    if (m_at < m_text.size() && m_text[m_at] == '-') ++m_at;
    bool digits = false, fraction = false;
    while (m_at < m_text.size()) {
      const char c = m_text[m_at];
      if (c >= '0' && c <= '9') {
        digits = true;
      } else if (c == '.' || c == 'e' || c == 'E' || ((c == '+' || c == '-') && m_at > start)) {
        // A point, an exponent or an inner sign makes it a double: `1e3` becomes 1000.0, while
        // `1000` stays an integer.
        fraction = true;
      } else {
        break;
      }
      ++m_at;
    }
    if (!digits) return Fail("a value was expected");
    const std::string number = m_text.substr(start, m_at - start);
    if (fraction) {
      out = std::strtod(number.c_str(), nullptr);
    } else {
      out = std::strtoll(number.c_str(), nullptr, 10);
    }
    return true;
  }

  const std::string& m_text;
  JsonWithLines& m_out;
  size_t m_at = 0;
  int m_line = 1;
  std::string m_problem;
};

}  // namespace

int JsonWithLines::LineOf(const std::string& pointer) const {
  // Cuts one step off the end until a noted value is found: for a missing `/a/b/3` it tries
  // `/a/b`, `/a` and then the root. So a member that is not there gets the line of its nearest
  // parent.
  for (std::string at = pointer;; at = at.substr(0, at.rfind('/'))) {
    auto found = lines.find(at);
    if (found != lines.end()) return found->second;
    if (at.empty()) return 1;
  }
}

bool ParseJsonWithLines(const std::string& text, JsonWithLines& out, std::string& problem) {
  // Cleared so that no line of an earlier document answers for this one. After a failure the lines
  // noted up to it remain.
  out.lines.clear();
  Reader reader(text, out);
  return reader.Document(problem);
}

std::string PointerStep(const std::string& name) {
  std::string step;
  // One pass over the original characters, so the `~` of a new `~1` is not escaped again: `a/b~c`
  // gives `a~1b~0c`.
  for (char c : name) {
    if (c == '~') step += "~0";
    else if (c == '/') step += "~1";
    else step += c;
  }
  return step;
}
