/*
 * Sets up a Dear ImGui context, bakes its fonts into one texture and draws the geometry ImGui
 * produces with OpenGL. The constructor does the one-time work, so an OpenGL context must be
 * current by then and still be current in the destructor. In a frame, BeginFrame opens the ImGui
 * frame, callers add shapes, and EndFrame closes it and hands the draw data to RenderDrawData.
 * That function uploads each draw list into one shared vertex buffer and one index buffer, then
 * issues a draw per visible command.
 */
#include "app/window/ImGuiLayer.h"

#include "app/window/FontLookup.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <filesystem>

namespace WeldRun {
namespace {

// The locations 0, 1 and 2 must match the attribute indices used in PointAttributesAt.
constexpr const char* cVertexShader = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The atlas holds white texels with coverage in alpha, so multiplying by the vertex colour tints
// glyphs. Plain shapes go through the same shader, because ImGui points their UVs at a white
// texel.
constexpr const char* cFragmentShader = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = vColor * texture(uTexture, vUv); }
)";

// Returns null when the path is not a regular file, so that the constructor can choose a
// substitute. The error_code overload turns a file system error into false instead of an
// exception.
ImFont* LoadFont(ImFontAtlas& atlas, const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Engine::Log::Warning("font {} not found (package fonts-dejavu-core); using the built-in font", path.string());
        return nullptr;
    }
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    return atlas.AddFontFromFileTTF(path.c_str(), ImGuiLayer::cFontPixels, &config);
}

// The vertex layout of ImDrawVert, starting at vertex `first` of the bound buffer. OpenGL ES 3.0
// (WebGL 2) has no base-vertex draws, so a command's vertex offset moves the attributes instead.
void PointAttributesAt(unsigned int first) {
    // With the default 20-byte ImDrawVert, first = 1000 gives a base of 20000 bytes, and index 0
    // then reads vertex 1000.
    const size_t base = static_cast<size_t>(first) * sizeof(ImDrawVert);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(base + offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(base + offsetof(ImDrawVert, uv)));
    // GL_TRUE normalises the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<const void*>(base + offsetof(ImDrawVert, col)));
}

} // namespace

ImGuiLayer::ImGuiLayer() : mProgram("imgui", cVertexShader, cFragmentShader) {
    IMGUI_CHECKVERSION();
    mContext = ImGui::CreateContext();
    ImGui::SetCurrentContext(mContext);
    ImGuiIO& io = ImGui::GetIO();
    // A null file name turns off ImGui's own settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "weldrun_gl3";
    // Lets ImGui split a large list into commands with their own vertex offset, so 16-bit indices
    // can still address more than 65536 vertices. RenderDrawData has to honour VtxOffset because
    // of this flag.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

    const FontLookup fonts;
    mRegular = LoadFont(*io.Fonts, fonts.Find("DejaVu Sans:style=Book", "DejaVuSans.ttf"));
    mBold = LoadFont(*io.Fonts, fonts.Find("DejaVu Sans:style=Bold", "DejaVuSans-Bold.ttf"));
    // Both pointers are usable from here on. A missing bold face falls back to the regular one,
    // which may itself be the built-in font.
    if (!mRegular) mRegular = io.Fonts->AddFontDefault();
    if (!mBold) mBold = mRegular;
    io.FontDefault = mRegular;

    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // This call builds the atlas, so the fonts have to be added before it.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &mFontTexture);
    glBindTexture(GL_TEXTURE_2D, mFontTexture);
    // The default minifying filter needs mipmaps. Only level 0 is uploaded, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The texture name travels through ImGui as an ImTextureID, and RenderDrawData casts it back
    // before binding.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(mFontTexture)));
    io.Fonts->ClearTexData(); // the pixels live on the GPU now

    mProjection = mProgram.Uniform("uProjection");
    mTexture = mProgram.Uniform("uTexture");
    glGenVertexArrays(1, &mVertexArray);
    glGenBuffers(1, &mVertexBuffer);
    glGenBuffers(1, &mIndexBuffer);
    glBindVertexArray(mVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    // The vertex array records the index buffer binding, so it must be bound at this point.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    PointAttributesAt(0);
    glBindVertexArray(0);
}

ImGuiLayer::~ImGuiLayer() {
    glDeleteBuffers(1, &mVertexBuffer);
    glDeleteBuffers(1, &mIndexBuffer);
    glDeleteVertexArrays(1, &mVertexArray);
    glDeleteTextures(1, &mFontTexture);
    ImGui::DestroyContext(mContext);
}

void ImGuiLayer::BeginFrame(float width, float height, float deltaTime) {
    ImGui::SetCurrentContext(mContext);
    ImGuiIO& io = ImGui::GetIO();
    // RenderDrawData divides by the display size, so a zero or negative size becomes 1.
    io.DisplaySize = ImVec2(width > 0.0f ? width : 1.0f, height > 0.0f ? height : 1.0f);
    // ImGui asserts on a time step that is not positive after its first frame, so such a value is
    // replaced by a sixtieth of a second.
    io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
    ImGui::NewFrame();
}

// Needs a matching BeginFrame, since Render closes the frame opened there. The draw data belongs
// to the ImGui context and is consumed here at once.
int ImGuiLayer::EndFrame(int framebufferWidth, int framebufferHeight) {
    ImGui::Render();
    const ImDrawData* data = ImGui::GetDrawData();
    return data ? RenderDrawData(*data, framebufferWidth, framebufferHeight) : 0;
}

int ImGuiLayer::RenderDrawData(const ImDrawData& data, int framebufferWidth, int framebufferHeight) {
    // Leaves before touching any OpenGL state when the program is unusable or the target has no
    // area.
    if (!mProgram.Valid() || framebufferWidth <= 0 || framebufferHeight <= 0) return 0;
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that coverage adds up in the target: alpha 0.5 over an empty
    // pixel gives 0.5, not the 0.25 that squaring would give.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebufferWidth, framebufferHeight);

    // Draw data is in display units with y down; the framebuffer may be larger (high-dpi).
    const float left = data.DisplayPos.x, right = data.DisplayPos.x + data.DisplaySize.x;
    const float top = data.DisplayPos.y, bottom = data.DisplayPos.y + data.DisplaySize.y;
    // Column-major orthographic matrix with y flipped. For a display of 800 by 600 at the origin,
    // (0, 0) maps to (-1, 1) and (800, 600) to (1, -1).
    const float projection[4][4] = {
        {2.0f / (right - left), 0.0f, 0.0f, 0.0f},
        {0.0f, 2.0f / (top - bottom), 0.0f, 0.0f},
        {0.0f, 0.0f, -1.0f, 0.0f},
        {(right + left) / (left - right), (top + bottom) / (bottom - top), 0.0f, 1.0f},
    };
    const float scaleX = static_cast<float>(framebufferWidth) / data.DisplaySize.x;
    const float scaleY = static_cast<float>(framebufferHeight) / data.DisplaySize.y;

    glUseProgram(mProgram.Id());
    glUniform1i(mTexture, 0);
    glUniformMatrix4fv(mProjection, 1, GL_FALSE, &projection[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(mVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);

    int drawCalls = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        unsigned int firstVertex = 0;
        // The previous list may have left the attributes at another offset, so each list starts
        // again from vertex 0.
        PointAttributesAt(firstVertex);
        for (const ImDrawCmd& command : list.CmdBuffer) {
            if (command.UserCallback) continue; // none are registered
            const float clipLeft = (command.ClipRect.x - left) * scaleX;
            const float clipTop = (command.ClipRect.y - top) * scaleY;
            const float clipRight = (command.ClipRect.z - left) * scaleX;
            const float clipBottom = (command.ClipRect.w - top) * scaleY;
            // An empty clip rectangle shows nothing, and a negative width or height would be an
            // OpenGL error.
            if (clipRight <= clipLeft || clipBottom <= clipTop) continue;
            // OpenGL counts scissor rows from the bottom. With a framebuffer 1080 high and
            // clipBottom at 300, the box starts at row 780.
            glScissor(static_cast<GLint>(clipLeft),
                      static_cast<GLint>(static_cast<float>(framebufferHeight) - clipBottom),
                      static_cast<GLsizei>(clipRight - clipLeft), static_cast<GLsizei>(clipBottom - clipTop));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(command.GetTexID())));
            if (command.VtxOffset != firstVertex) {
                firstVertex = command.VtxOffset;
                PointAttributesAt(firstVertex);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)));
            ++drawCalls;
        }
    }
    // Scissoring would also clip later clears, so it is switched off. Depth testing and culling
    // stay disabled, and a caller that needs them must enable them again.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return drawCalls;
}

} // namespace WeldRun
