/*
 * Exercises the widgets one by one: slider, covering image, opacity stack, text field, layouts,
 * scroll view, colour properties and animator, and finally a whole popup built from a JSON
 * template. Most tests run in the headless UI fixture, where a widget is changed by direct calls
 * or by pointer input and checked at once or after some frames. Listeners collect what a widget
 * announces, so the tests can tell a real change from a repeated value. Sizes are chosen so that
 * expected positions can be worked out by hand; y grows downward.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/render/RenderContext.h"
#include "engine/template/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Props.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Ten steps over 400 units make each step 40 wide. The listener is added after the range is set,
// so heard starts with the first change a test makes.
class SliderTest : public testing::UiTest {
 protected:
  SliderTest() {
    Node& node = world.sceneRoot().CreateChild("betSlider");
    node.setSize({400, 30});  // spans canvas x 440..840
    slider = &node.AddComponent<Slider>();
    slider->SetRange(0, 10);
    slider->onValueChanged.push_back([this](int v) { heard.push_back(v); });
  }
  Slider* slider;
  std::vector<int> heard;
};

TEST_F(SliderTest, ValuesAreWholeNumbersClampedIntoRange) {
  struct Case {
    int asked, expected;
  };
  // The slider starts at 0, so -5 clamps to the value it already has and is not announced. The
  // same holds for 99, which clamps to 10 while the slider is at 10.
  for (Case c : {Case{-5, 0}, Case{3, 3}, Case{10, 10}, Case{99, 10}}) {
    slider->SetValue(c.asked);
    EXPECT_EQ(slider->value(), c.expected) << "asked " << c.asked;
  }
  EXPECT_THAT(heard, ElementsAre(3, 10));  // only changes are announced

  // Input from a driver is rounded to the nearest whole number, and an action the slider doesn't
  // know is refused with false.
  EXPECT_TRUE(slider->ApplyDriverInput("set", 6.6));
  EXPECT_EQ(slider->value(), 7);
  EXPECT_FALSE(slider->ApplyDriverInput("type", "7"));
}

TEST_F(SliderTest, NarrowingTheRangePullsTheValueIn) {
  slider->SetValue(8);
  // The ends are swapped into order first; then the value 8 is pulled down to the new maximum of
  // 5.
  slider->SetRange(5, 2);  // given the wrong way round
  EXPECT_EQ(slider->minValue(), 2);
  EXPECT_EQ(slider->maxValue(), 5);
  EXPECT_EQ(slider->value(), 5);
}

TEST_F(SliderTest, PointerPicksTheNearestStep) {
  // 0.32 of the way along is 3.2 on the range, which rounds to 3.
  backend.PressAt({440 + 400 * 0.32f, 360});
  EXPECT_EQ(slider->value(), 3);
  backend.DragFrom({440 + 400 * 0.32f, 360}, {2000, 360}, 3);  // far past the right end
  EXPECT_EQ(slider->value(), 10);
  slider->interactable = false;
  // The left end would give 0, so staying at 10 shows that the press was ignored.
  backend.PressAt({440, 360});
  EXPECT_EQ(slider->value(), 10);
}

// A 4 x 2 picture in a square slot shows its middle 2 x 2, whole without a radius; a circle
// clears the corners and keeps the middle.
TEST(ImageCoverTest, AWidePictureIsCutToItsCentreAndRounded) {
  // Two rows of four pixels with the alpha in the lowest byte. The other digits differ, so the cut
  // can be recognised by its values.
  const std::vector<uint32_t> pixels = {0x100000FF, 0x200000FF, 0x300000FF, 0x400000FF,
                                        0x500000FF, 0x600000FF, 0x700000FF, 0x800000FF};
  Image image(std::make_shared<Picture>("wide", 4, 2, pixels));
  const PicturePtr& square = image.Covering({10, 10});
  ASSERT_EQ((std::pair{square->width(), square->height()}), (std::pair{2, 2}));
  // Columns 1 and 2 of both rows remain.
  EXPECT_EQ(square->pixels(),
            (std::vector<uint32_t>{0x200000FF, 0x300000FF, 0x600000FF, 0x700000FF}));
  // The cut is 20 pixels wide for a slot of 10, so the radius of 5 in slot units becomes 10 pixels
  // in the picture.
  Image big(std::make_shared<Picture>("big", 40, 20, std::vector<uint32_t>(800, 0xFFFFFFFF)));
  big.cornerRadius = 5;  // half the slot: a circle
  const PicturePtr& round = big.Covering({10, 10});
  // The indexes below are row * 20 + column, so they hold for a width of 20 alone.
  ASSERT_EQ(round->width(), 20);
  const auto& cut = round->pixels();
  EXPECT_EQ(cut[0] & 0xFF, 0u);               // a corner is clear
  EXPECT_EQ(cut[10 * 20 + 10], 0xFFFFFFFFu);  // the middle is whole
  // Row 10, column 0 is where the circle touches the left side, so that pixel is partly covered.
  EXPECT_LT(cut[10 * 20 + 0] & 0xFF, 0xFFu);  // the edge is soft
}

TEST(OpacityTest, OpacityMultipliesDownTheStack) {
  std::string error;
  auto context = RenderContext::CreateHeadless(error);
  ASSERT_TRUE(context) << error;
  context->BeginFrame();
  context->PushOpacity(0.5f);
  context->PushOpacity(0.5f);
  EXPECT_FLOAT_EQ(context->opacity(), 0.25f);
  context->PopOpacity();
  EXPECT_FLOAT_EQ(context->opacity(), 0.5f);
  // A pushed value above 1 counts as 1, so the result stays at the parent's 0.5.
  context->PushOpacity(3.f);  // never brighter than its parent
  EXPECT_FLOAT_EQ(context->opacity(), 0.5f);
}

// Keeps changes and finished edits in separate lists, since a text can change several times before
// its edit ends.
class InputFieldTest : public testing::UiTest {
 protected:
  InputFieldTest() {
    Node& node = Box("nameInput", {0, 0}, {300, 50});
    field = &node.AddComponent<InputField>();
    field->characterLimit = 5;
    field->onValueChanged.push_back([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.push_back([this](const std::string& t) { ended.push_back(t); });
  }
  InputField* field;
  std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, KeyboardTextReachesOnlyTheFocusedFieldWithinItsLimit) {
  // Keyboard text isn't sent to a particular field but goes to the one with focus, and nothing has
  // focus yet.
  InputField::SendText("ignored");
  EXPECT_EQ(field->text(), "");

  backend.PressAt(Canvas({0, 0}));
  ASSERT_TRUE(field->focused());
  InputField::SendText("Zoë");
  // The limit counts characters and not bytes: "Zoë" leaves room for two more, so "ß" and "a" fit
  // although the text then takes seven bytes in UTF-8.
  InputField::SendText("ßabc");  // cut at five characters
  EXPECT_EQ(field->text(), "Zoëßa");
  InputField::SendBackspace();
  InputField::SendBackspace();
  EXPECT_EQ(field->text(), "Zoë");  // one whole character at a time
  InputField::SendReturn();
  EXPECT_FALSE(field->focused());
  EXPECT_THAT(ended, ElementsAre("Zoë"));
}

// The edit ends even though nothing was typed, so the listener hears the empty text once.
TEST_F(InputFieldTest, PressElsewhereEndsTheEdit) {
  AddButton("ok", {0, 200});
  backend.PressAt(Canvas({0, 0}));
  backend.PressAt(Canvas({0, 200}));
  EXPECT_FALSE(field->focused());
  EXPECT_THAT(ended, ElementsAre(""));
}

TEST_F(InputFieldTest, DriverTypingReplacesTheTextAndEndsTheEdit) {
  // Works without focus, respects the limit of five, and counts as one change and one finished
  // edit.
  EXPECT_TRUE(field->ApplyDriverInput("type", "Rowena"));
  EXPECT_EQ(field->text(), "Rowen");
  EXPECT_THAT(changes, ElementsAre("Rowen"));
  EXPECT_THAT(ended, ElementsAre("Rowen"));
  field->interactable = false;
  EXPECT_FALSE(field->ApplyDriverInput("type", "x"));
}

class LayoutTest : public testing::UiTest {};

TEST_F(LayoutTest, VerticalLayoutStacksActiveChildrenWithSpacingAndPadding) {
  Node& column = world.sceneRoot().CreateChild("column");
  column.setSize({200, 500});
  auto& layout = column.AddComponent<VerticalLayout>();
  layout.spacing = 10;
  layout.padTop = 20;
  layout.mainAlign = LayoutAlign::Start;
  for (const char* name : {"a", "hidden", "b"}) column.CreateChild(name).setSize({100, 50});
  // An inactive child takes neither room nor spacing; if it did, "b" would lie 60 lower.
  column.Find("hidden")->SetActive(false);
  layout.Rebuild();
  // The column's top edge is at -250. Adding the padding of 20 and half of the child's height
  // gives -205; "b" follows a full child and a gap later, at -145.
  EXPECT_EQ(column.Find("a")->localPosition(), (Vec2{0, -250 + 20 + 25}));
  EXPECT_EQ(column.Find("b")->localPosition(), (Vec2{0, -250 + 20 + 50 + 10 + 25}));
}

TEST_F(LayoutTest, HorizontalLayoutCentresAndCanFitItsContent) {
  Node& row = world.sceneRoot().CreateChild("row");
  row.setSize({1000, 100});
  auto& layout = row.AddComponent<HorizontalLayout>();
  layout.spacing = 20;
  row.CreateChild("a").setSize({100, 40});
  row.CreateChild("b").setSize({60, 40});
  layout.crossAlign = LayoutAlign::End;
  backend.Step();  // layouts run every frame
  // The content is 100 + 20 + 60 = 180 wide, so centred it starts at -90. End alignment puts the
  // bottom of a 40 high child on the row's edge at 50, hence y = 30.
  EXPECT_EQ(row.Find("a")->localPosition(), (Vec2{-90 + 50, 30}));
  EXPECT_EQ(row.Find("b")->localPosition(), (Vec2{-90 + 120 + 30, 30}));

  layout.fitContent = true;
  layout.padLeft = layout.padRight = 5;
  layout.Rebuild();
  // The width becomes the content plus both paddings, 180 + 10. The height stays as it was.
  EXPECT_EQ(row.size(), (Vec2{190, 100}));
}

// The content is 600 high in a viewport of 200, so its position can travel 400: from 200, showing
// the top, to -200, showing the bottom.
class ScrollViewTest : public testing::UiTest {
 protected:
  ScrollViewTest() {
    Node& viewNode = Box("scroller", {0, 0}, {300, 200});
    view = &viewNode.AddComponent<ScrollView>();
    content = &viewNode.CreateChild("Content");
    content->setSize({300, 600});
    backend.Step();  // the content settles with its top at the viewport's top
  }
  ScrollView* view;
  Node* content;
};

TEST_F(ScrollViewTest, FollowsTheFingerGlidesOnAndStaysWithinBounds) {
  EXPECT_EQ(content->localPosition(), (Vec2{0, 200}));  // opened at the top
  backend.PointerDown(Canvas({0, 50}));
  // Five moves of 20 upward, each with a frame of its own, so the content follows the finger from
  // 200 to 100.
  for (int i = 1; i <= 5; ++i) {
    backend.PointerMove(Canvas({0, 50.f - 20 * i}));
    backend.Step();
  }
  EXPECT_NEAR(content->localPosition().y, 100, 0.01);
  backend.PointerUp(Canvas({0, -50}));
  // The finger is gone, so movement in these frames is the glide, which must stay above the lower
  // bound of -200.
  backend.Step(120);
  EXPECT_LT(content->localPosition().y, 100);  // the flick carried on
  EXPECT_GE(content->localPosition().y, -200);

  // Pulls far more than the distance left to the top; once settled, the content must be exactly at
  // its bound again.
  backend.DragFrom(Canvas({0, -90}), Canvas({0, 900}), 5);
  backend.Step(120);
  EXPECT_EQ(content->localPosition().y, 200);  // no further than the top
  EXPECT_FLOAT_EQ(view->normalized().y, 1);
}

TEST_F(ScrollViewTest, ScrollToBottomWaitsForRowsAddedThisFrame) {
  auto& layout = content->AddComponent<VerticalLayout>();
  layout.fitContent = true;
  for (int i = 0; i < 12; ++i) content->CreateChild("row").setSize({300, 80});
  // Asked for before the layout has run, while the content is still 600 high. The scroll has to
  // wait for the new height of 12 * 80 = 960, or it would stop short of the last rows.
  view->ScrollToBottom();
  backend.Step();
  EXPECT_EQ(content->size().y, 960);
  // The content's bottom edge meets the viewport's.
  EXPECT_FLOAT_EQ(content->localPosition().y + 480, 100);
  // The normalized position is 0 at the bottom and 1 at the top.
  EXPECT_FLOAT_EQ(view->normalized().y, 0);
}

TEST(PropsTest, ColoursReadFromHexOrComponents) {
  Color c;
  EXPECT_TRUE(ParseHexColor("#FFFFAAFF", c));
  EXPECT_EQ(HexOf(c), "FFFFAAFF");
  // Six digits without an alpha are read as opaque, and the leading # may be left out.
  EXPECT_TRUE(ParseHexColor("336699", c));
  EXPECT_EQ(HexOf(c), "336699FF");
  EXPECT_FALSE(ParseHexColor("12345", c));
  EXPECT_FALSE(ParseHexColor("GGGGGG", c));
  Json props = {{"tint", {1, 0, 0, 0.5}}};
  // Components run from 0 to 1: an alpha of 0.5 is 127.5 of 255, rounded up to 128, or 80 in hex.
  EXPECT_EQ(HexOf(ColorProp(props, "tint", Color::White())), "FF000080");
  // A property that is missing gives the fallback passed by the caller.
  EXPECT_EQ(ColorProp(props, "other", Color::Black()), Color::Black());
}

class AnimatorTest : public testing::UiTest {
 protected:
  AnimatorTest() : popup(world.sceneRoot().CreateChild("popup")) {
    animator = &popup.AddComponent<Animator>();
  }
  Node& popup;
  Animator* animator;
};

TEST_F(AnimatorTest, OpenPopsInPastFullSizeAndSettles) {
  popup.setLocalScale(0.f);  // waiting to open, as popups are built
  animator->SetTrigger("open");
  float largest = 0;
  for (int frame = 0; frame < 30; ++frame) {
    backend.Step();
    // The overshoot lasts for part of the animation, so the largest scale is noted frame by frame;
    // the final scale alone would not show it.
    largest = std::max(largest, popup.localScale().x);
  }
  EXPECT_GT(largest, 1.02f);
  EXPECT_EQ(popup.localScale(), (Vec2{1, 1}));
  EXPECT_EQ(animator->playing(), "");
}

// The callback must wait for the end: after five frames the popup is still shrinking and nothing
// has been reported.
TEST_F(AnimatorTest, CloseShrinksAwayThenReports) {
  int closed = 0;
  animator->onClosed = [&] { ++closed; };
  animator->SetTrigger("close");
  backend.Step(5);
  EXPECT_LT(popup.localScale().x, 1.f);
  EXPECT_EQ(closed, 0);
  backend.Step(20);
  EXPECT_EQ(popup.localScale(), (Vec2{0, 0}));
  EXPECT_EQ(closed, 1);
}

// "Start" and "Stop" control the pulse and also run the callbacks registered under those names.
// The resting scale is 2 here to show that the pulse returns to the node's own scale and not to 1.
TEST_F(AnimatorTest, TriggersRunTheirCallbacksAndStartStopAPulse) {
  std::vector<std::string> heard;
  animator->On("Start", [&] { heard.push_back("start"); });
  animator->On("Stop", [&] { heard.push_back("stop"); });
  popup.setLocalScale(2.f);
  animator->SetTrigger("Start");
  backend.Step(10);
  EXPECT_NE(popup.localScale(), (Vec2{2, 2}));  // beating
  animator->SetTrigger("Stop");
  // Checked without a frame in between, so stopping restores the scale at once.
  EXPECT_EQ(popup.localScale(), (Vec2{2, 2}));  // back at rest
  // A name with no callback or animation is accepted and leaves the list as it was.
  animator->SetTrigger("Unknown");
  EXPECT_THAT(heard, ElementsAre("start", "stop"));
}

class TemplateWidgetsTest : public testing::UiTest {};

TEST_F(TemplateWidgetsTest, TemplatesBuildWorkingWidgets) {
  // The description names its components by type, so the types are registered before it is built.
  RegisterUiComponents();
  Json description = {
      {"name", "Alert"},
      {"size", {600, 400}},
      {"components", {{{"type", "OpacityGroup"}, {"alpha", 0.7}}}},
      {"children",
       {{{"name", "Title"},
         {"components", {{{"type", "Text"}, {"text", "Leave table?"}, {"bold", true}}}}},
        {{"name", "ExitBtn"},
         {"pos", {0, 100}},
         {"size", {160, 60}},
         {"components",
          {{{"type", "Image"}, {"tint", "FF5533FF"}},
           {{"type", "Button"}, {"command", "exit"}}}}}}}};
  // The popup has no position in its description, so it stays at the canvas centre and its button
  // lies 100 below that.
  Node& alert = Templates::InstantiateJson(description, world.sceneRoot());
  Node* exit = alert.Find("ExitBtn");
  ASSERT_NE(exit, nullptr);
  EXPECT_TRUE(exit->GetComponent<Button>()->MatchesAddress("command", "exit"));
  EXPECT_FALSE(exit->GetComponent<Button>()->MatchesAddress("command", "no"));
  Json described;
  // All components write into one object, so the tint from the Image and the interactable flag
  // from the Button end up side by side.
  for (const auto& c : exit->components()) c->Describe(described);
  EXPECT_EQ(described["tint"], "FF5533FF");
  EXPECT_EQ(described["interactable"], true);
  Json title;
  alert.Find("Title")->GetComponent<Text>()->Describe(title);
  EXPECT_EQ(title["text"], "Leave table?");
  EXPECT_FLOAT_EQ(alert.GetComponent<OpacityGroup>()->SubtreeOpacity(), 0.7f);

  exit->GetComponent<Button>()->AddListener([this](const std::string& c) { clicks.push_back(c); });
  // A real press goes through hit testing, so this shows that the size, position and Image from
  // the template work together.
  backend.PressAt(Canvas({0, 100}));
  EXPECT_THAT(clicks, ElementsAre("exit"));
}

}  // namespace
}  // namespace qm
