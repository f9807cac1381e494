#include <gtest/gtest.h>

#include "layout_fixture.h"

namespace baltu::test {
namespace {

// The full edition beside itself: every partida of the seven guides, the widest prices.
TEST_F(LayoutTest, EditionComparisonPagesStayOnThePaper) {
  ASSERT_EQ(run({"compare", edition().string(), edition().string(), "--guide", "GUIA4", "--dump"}), 0) << err.str();
  expectPagesFit("compare --dump");
}

}  // namespace
}  // namespace baltu::test
