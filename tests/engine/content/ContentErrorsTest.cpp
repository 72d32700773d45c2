/*
 * Checks how content errors are collected and worded, and what JsonDocument accepts. Parse adds
 * its errors to a list given by the caller, each with the file, a JSON pointer to the place and a
 * message, and returns whether the text was good. Pointers are built by PointerTo on strings or by
 * a JsonPath chain, and both must escape keys alike.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonDocument.h"

TEST(ContentErrors, TextNamesFilePointerAndMessage) {
    ContentErrors errors;
    errors.Add("content/scenes/Escena1.json", "/objects/12/components/0/cazador",
               "no object with id \"hunter\"");
    // An error about the whole file has an empty pointer, and its part of the line is left out
    // together with its colon.
    errors.Add("a.json", "", "cannot read the file");
    EXPECT_EQ(errors.Text(),
              "content/scenes/Escena1.json: /objects/12/components/0/cazador: no object with id "
              "\"hunter\"\na.json: cannot read the file");
}

TEST(ContentErrors, PointersEscapeTildeAndSlash) {
    EXPECT_EQ(PointerTo(PointerTo("", "objects"), 3), "/objects/3");
    // A slash becomes ~1 and a tilde ~0. Tildes have to be escaped before slashes, or the one in
    // ~1 would be escaped again.
    EXPECT_EQ(PointerTo("/a", "x/y~z"), "/a/x~1y~0z");
    JsonPath root, objects(root, "objects"), third(objects, 3), key(third, "x/y~z");
    EXPECT_EQ(root.Pointer(), "");
    EXPECT_EQ(key.Pointer(), "/objects/3/x~1y~0z");
    // PointerBelow leaves out everything up to the given ancestor, so "/objects" is missing here.
    EXPECT_EQ(key.PointerBelow(&objects), "/3/x~1y~0z");
}

TEST(ContentErrors, ParseErrorGivesLineAndColumn) {
    ContentErrors errors;
    JsonDocument doc, bad;
    EXPECT_TRUE(doc.Parse("{\"a\": [1, 2]}", "ok.json", errors));
    EXPECT_EQ((*Member(doc.Root(), "a"))[1].GetInt(), 2);
    EXPECT_FALSE(bad.Parse("{\n  \"a\": [1,\n  }\n", "bad.json", errors));
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.List()[0].pointer, "");
    EXPECT_EQ(errors.List()[0].message.rfind("parse error at line 3, column 3", 0), 0u)
        << errors.Text();
}

// What the parser would let through but no content file may hold: one error each, at its
// place, and a text that is fine next to them.
TEST(ContentErrors, ParseRefusesTextsThatAreNotUtf8AndTextAfterANul) {
    struct Case {
        std::string text;
        const char* pointer;
        const char* message;
    };
    // A lone surrogate is found in a value or key, so it has a pointer. Broken UTF-8 and a NUL
    // stop the parse, so they have only a line and column: the bad byte after seven good
    // characters is column 8.
    const Case cases[] = {
        {R"({"a": ["\udc00"]})", "/a/0", "a lone UTF-16 surrogate in a text"},
        {R"({"\udfff": 1})", "/\xed\xbf\xbf", "a lone UTF-16 surrogate in a key"},
        {"{\"a\": \"\xff\"}", "", "parse error at line 1, column 8"},
        {"\n\"\xe1", "", "parse error at line 2"},  // a character cut off by the end
        {std::string("{}\0{}", 5), "", "parse error at line 1, column 3: a NUL character"},
    };
    for (const Case& c : cases) {
        ContentErrors errors;
        JsonDocument doc;
        EXPECT_FALSE(doc.Parse(c.text, "bad.json", errors)) << c.text;
        ASSERT_EQ(errors.Count(), 1u) << errors.Text();
        EXPECT_EQ(errors.List()[0].pointer, c.pointer) << errors.Text();
        EXPECT_NE(errors.List()[0].message.find(c.message), std::string::npos) << errors.Text();
    }
    ContentErrors errors;
    JsonDocument doc;
    // Two surrogates that form a pair are one character and are read as its four UTF-8 bytes.
    EXPECT_TRUE(doc.Parse(R"({"pair": "\ud83d\ude00", "ñ": "ñ"})", "ok.json", errors))
        << errors.Text();
    EXPECT_EQ(StringOf(*Member(doc.Root(), "pair")), "\xf0\x9f\x98\x80");
}

// Numbers are read from their text: an integer while it fits 64 bits, else the nearest
// double (long ones too, which once read outside the parser's tables); one beyond a
// double's range is refused.
TEST(ContentErrors, NumbersReadAsTheNearestValueAndRefuseOverflow) {
    ContentErrors errors;
    JsonDocument doc;
    ASSERT_TRUE(
        doc.Parse("[-0, 18446744073709551615, 18446744073709551616, 0.1, 1e-400, "
                  "33333333333333333333333333333333.33333333333333333333333333E275]",
                  "numbers.json", errors))
        << errors.Text();
    const JsonValue& n = doc.Root();
    // Minus zero reads as the integer 0. The next element is 2^64 - 1, the largest that fits; one
    // more makes it a double. 1e-400 is too small for a double and becomes 0, which is accepted,
    // unlike overflow.
    EXPECT_TRUE(n[0].IsInt() && n[0].GetInt() == 0);
    EXPECT_EQ(n[1].GetUint64(), UINT64_MAX);
    EXPECT_TRUE(n[2].IsDouble());
    EXPECT_EQ(n[2].GetDouble(), 18446744073709551616.0);
    EXPECT_EQ(n[3].GetDouble(), 0.1);
    EXPECT_EQ(n[4].GetDouble(), 0.0);
    EXPECT_EQ(n[5].GetDouble(), 33333333333333333333333333333333.33333333333333333333333333E275);
    JsonDocument big;
    // The largest double is about 1.797e308, so 1.8e308 is refused. The list is the one used
    // above, so the exact text also shows that the good numbers left no error.
    EXPECT_FALSE(big.Parse("[1, 1.8e308]", "big.json", errors));
    EXPECT_EQ(errors.Text(),
              "big.json: parse error at line 1, column 5: number overflow parsing '1.8e308'");
}
