#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"

TEST(ContentErrors, TextNamesFilePointerAndMessage) {
    ContentErrors errors;
    errors.Add("content/scenes/Escena1.json", "/objects/12/components/0/cazador",
               "no object with id \"hunter\"");
    errors.Add("a.json", "", "cannot read the file");
    EXPECT_EQ(errors.Text(),
              "content/scenes/Escena1.json: /objects/12/components/0/cazador: no object with id "
              "\"hunter\"\na.json: cannot read the file");
}

TEST(ContentErrors, PointersEscapeTildeAndSlash) {
    EXPECT_EQ(PointerTo(PointerTo("", "objects"), 3), "/objects/3");
    EXPECT_EQ(PointerTo("/a", "x/y~z"), "/a/x~1y~0z");
    JsonPath root, objects(root, "objects"), third(objects, 3), key(third, "x/y~z");
    EXPECT_EQ(root.Pointer(), "");
    EXPECT_EQ(key.Pointer(), "/objects/3/x~1y~0z");
    EXPECT_EQ(key.PointerBelow(&objects), "/3/x~1y~0z");
}

TEST(ContentErrors, ParseErrorGivesLineAndColumn) {
    ContentErrors errors;
    nlohmann::json doc;
    EXPECT_TRUE(ParseJsonText("{\"a\": [1, 2]}", "ok.json", errors, doc));
    EXPECT_EQ(doc["a"][1], 2);
    EXPECT_FALSE(ParseJsonText("{\n  \"a\": [1,\n  }\n", "bad.json", errors, doc));
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.List()[0].pointer, "");
    EXPECT_EQ(errors.List()[0].message.rfind("parse error at line 3, column 3", 0), 0u)
        << errors.Text();
}
