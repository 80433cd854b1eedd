// tr716 ports --doctor: the cause and the fix for ports that cannot be opened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "integration/tool_fixture.h"

namespace {

using namespace tr716::testing;

class PortsDoctorCliTest : public ToolTest {};

TEST_F(PortsDoctorCliTest, MissingAndBusyPortsNameTheCause) {
  Outcome o = Run({"ports", "--doctor", "/dev/tr716-gone"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find("/dev/tr716-gone is not there"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("fix: plug the cable in again"), std::string::npos) << o.out;

  // A pseudo-terminal this test holds open, as a terminal program would hold the cable's port.
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const std::string slave = ::ptsname(master);
  const int held = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(held, 0);
  o = Run({"ports", "--doctor", slave});
  ::close(held);
  ::close(master);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find(slave + " is in use by process " + std::to_string(::getpid())),
            std::string::npos)
      << o.out;

  EXPECT_EQ(Run({"ports", "--doctor", "Simulated radio"}).out, "Simulated radio: ok\n");
  EXPECT_EQ(Run({"ports", "ttyUSB0"}).status, 2);  // a port only goes with --doctor
}

}  // namespace
