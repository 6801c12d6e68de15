/*
 * Checks the streaming JSON reader against nlohmann's parser, which serves as the reference for
 * both values and refusals. Further tests pin the position given for a syntax error and the fast
 * path that reads a list of numbers straight into floats. No world or fixture is needed, because
 * the reader works on text alone.
 */
#include <gtest/gtest.h>

#include "engine/data/JsonReader.h"

namespace {

using eng::data::Json;
using eng::data::JsonReader;
using eng::data::JsonSyntaxError;

// Our reading of a whole text, or a discarded value when it has a syntax error.
Json ReadAll(std::string_view text) {
  JsonReader reader(text);
  Json out;
  try {
    reader.ReadValue(out);
    // ReadValue stops after one value, so this call is what refuses trailing text such as the 2 in
    // "[1] 2".
    reader.ExpectEnd();
  } catch (const JsonSyntaxError&) {
    return Json::value_t::discarded;
  }
  return out;
}

// The reader must agree with nlohmann on values and their number types, and on what is broken.
TEST(JsonReader, ReadsWhatNlohmannReadsAndRefusesWhatItRefuses) {
  // The long integers sit on both sides of the 64-bit limits: 18446744073709551615 is the largest
  // unsigned value, and one more no longer fits an integer type. The type comparison below covers
  // that switch.
  const char* texts[] = {
      "0",
      "-0",
      "17",
      "-17",
      "18446744073709551615",
      "18446744073709551616",
      "-9223372036854775808",
      "-9223372036854775809",
      "1.5",
      "-2.5e3",
      "1E-2",
      "0.000001",
      "true",
      "false",
      "null",
      "\"\"",
      R"("a\"b\\c\/d\b\f\n\r\t")",
      R"("\u00e9\u20ac")",
      R"("\ud83d\ude00")",
      "\"caf\xc3\xa9 \xe2\x82\xac\"",
      "\"\xf0\x9f\x98\x80\"",
      "[]",
      "{}",
      " [1, [2, [3]], {\"a\": {\"b\": null}}] ",
      R"({"k": 1, "k": 2})",
      // broken
      "",
      "01",
      "1.",
      ".5",
      "-",
      "1e",
      "+1",
      "tru",
      "nul",
      "[1,]",
      "[1 2]",
      "{\"a\" 1}",
      "{\"a\": 1,}",
      "{a: 1}",
      "\"abc",
      "\"\\x\"",
      R"("\u12")",
      R"("\ud83d")",
      R"("\ude00")",
      "\"tab\there\"",
      "\"\xff\"",
      "\"\xc0\xaf\"",
      "\"\xed\xa0\x80\"",
      "\"\xf4\x90\x80\x80\"",
      "\"\xe2\x82\"",
      "[1] 2",
      "{\"a\": 1} }",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // The last argument turns exceptions off, so broken text yields a discarded value, the same
    // result ReadAll gives.
    Json expected = Json::parse(text, nullptr, false);
    Json ours = ReadAll(text);
    ASSERT_EQ(ours.is_discarded(), expected.is_discarded());
    if (expected.is_discarded()) continue;
    EXPECT_EQ(ours, expected);
    // nlohmann treats an integer and a float of equal value as equal, so the types need a check of
    // their own.
    EXPECT_EQ(ours.type(), expected.type());
  }
}

TEST(JsonReader, SyntaxErrorsPointAtTheFaultyCharacter) {
  struct Case {
    const char* text;
    const char* place;
  };
  // Lines and columns count from 1. In the third text the raw line break follows a quote and two
  // letters, so it is at 1:4; the last text has five characters and ends too early at 1:6.
  const Case cases[] = {
      {"[1,\n 2,\n x]", "3:2"},
      {"{\"a\": 1,\n\"b\" 2}", "2:5"},
      {"\"ab\ncd\"", "1:4"},
      {"[1, 2", "1:6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    JsonReader reader(c.text);
    Json out;
    try {
      reader.ReadValue(out);
      // Reached when ReadValue returns without throwing. It records a failure but lets the
      // remaining cases run.
      ADD_FAILURE() << "no error";
    } catch (const JsonSyntaxError& e) {
      EXPECT_EQ(eng::data::LineColumn(c.text, e.offset), c.place) << e.message;
    }
  }
}

TEST(JsonReader, ListsOfNumbersAreReadDirectlyAndAnythingElseIsLeftUntouched) {
  JsonReader reader(R"([[1, -2, 3.5], [1, 2], [1, 2, 3, 4], [1, "2", 3], 7])");
  float v[3] = {};
  reader.BeginArray();
  ASSERT_TRUE(reader.NextElement());
  ASSERT_TRUE(reader.TryReadFloats(v, 3));
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], -2);
  EXPECT_EQ(v[2], 3.5f);
  // The elements have too few numbers, too many, a string among them, or no list at all. ReadValue
  // must still get each one whole, so a refused TryReadFloats may not consume part of it.
  for (const char* left : {"[1,2]", "[1,2,3,4]", "[1,\"2\",3]", "7"}) {
    ASSERT_TRUE(reader.NextElement());
    EXPECT_FALSE(reader.TryReadFloats(v, 3));
    Json value;
    reader.ReadValue(value);
    EXPECT_EQ(value, Json::parse(left));
  }
  EXPECT_FALSE(reader.NextElement());
  reader.ExpectEnd();
}

}  // namespace
