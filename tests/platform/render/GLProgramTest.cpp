// A linked program under GL and GLES: it keeps none of the shaders it was linked from.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "DriverLeaks.h"
#include "platform/render/GLProgram.h"
#include "platform/render/GLShaders.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;

class GLProgramTest : public ::testing::TestWithParam<bool> {
public:
    DriverLeaksIgnored driverLeaks;
};

TEST_P(GLProgramTest, LinkedProgramHoldsNoShader) {
    const bool gles = GetParam();
    std::string error;
    WindowOptions options;
    options.vsync = false;
    options.width = 64;
    options.height = 64;
    options.gles = gles;
    std::unique_ptr<Window> window = Window::Create(options, error);
    if (!window)
        GTEST_SKIP() << "no GL context here: " << error;
    const GLProgram program(GLShaders::kLitVertex, GLShaders::kLitFragment, gles, error);
    ASSERT_NE(program.id(), 0u) << error;
    GLint attached = -1;
    glGetProgramiv(program.id(), GL_ATTACHED_SHADERS, &attached);
    // An attached shader outlives its glDeleteShader, compiled form and all.
    EXPECT_EQ(attached, 0);
    GLint linked = 0;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
}

INSTANTIATE_TEST_SUITE_P(GlAndGles, GLProgramTest, ::testing::Values(false, true));

}  // namespace
