// Multisampling where a GPU makes it cheap; a software rasteriser gets a plain framebuffer.
#ifdef WELDRUN_HAS_WINDOW
#include "WindowTestSupport.h"

#include "app/window/Gl.h"
#include "app/window/SdlWindow.h"

namespace {

using WeldRun::IsSoftwareRenderer;

TEST(MultisamplingTest, KnowsTheSoftwareRasterisersByName) {
    for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                                 "Google SwiftShader", "swrast"})
        EXPECT_TRUE(IsSoftwareRenderer(software)) << software;
    for (const char* gpu : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)",
                            "NVIDIA GeForce GTX 1060/PCIe/SSE2", "Mali-G78", ""})
        EXPECT_FALSE(IsSoftwareRenderer(gpu)) << gpu;
}

// The virtual X server draws with Mesa's llvmpipe (under-xvfb.sh), which offers 4× visuals.
TEST(MultisamplingTest, SoftwareOpenGlOpensAShownWindowWithoutMultisampling) {
    SKIP_WITHOUT_XVFB();
    std::unique_ptr<WeldRun::SdlWindow> window = WeldRun::SdlWindow::Open(540, 960, "multisampling");
    ASSERT_TRUE(window);
    EXPECT_TRUE(IsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    EXPECT_EQ(window->Samples(), 0);
    EXPECT_TRUE(SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_SHOWN);
}

} // namespace
#endif
