/*
 * Draws batches of textured quads with OpenGL ES 2 and reads the finished frame back. Create needs
 * a current context and sets up the program, a fixed index buffer and a white texture. A frame
 * then runs from BeginFrame through any number of DrawPass calls to EndFrame, which publishes the
 * counters and from time to time drops GPU textures. Resolve uploads a texture when a batch first
 * needs it or its version has changed. Colours and texels are premultiplied by alpha on the CPU,
 * and the blend function relies on that.
 */
#include "platform/render/GlesRenderBackend.h"

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

#include <GLES2/gl2.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>

namespace Orchardine::Platform
{
namespace
{
// Quads are flat at z = 0, so the matrix must keep that depth within the clip range or nothing
// shows.
const char* VERTEX_SHADER = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform mat4 uViewProjection;
varying vec2 vUv;
varying vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Both factors are premultiplied, so their product is too. The precision line is required, as ES 2
// fragment shaders have no default for floats.
const char* FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main()
{
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

// Returns 0 on failure, with the driver's log in `error`, cut to fit the buffer.
GLuint Compile(GLenum type, const char* source, std::string& error)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
}

// Half-transparent (1, 0.5, 0) becomes (0.5, 0.25, 0) with alpha 0.5.
std::uint32_t PremultipliedRgba8(const Color& c)
{
    float a = std::clamp(c.a, 0.0f, 1.0f);
    return Color(c.r * a, c.g * a, c.b * a, a).ToRgba8();
}

// `in` and `out` may be the same buffer, since alpha is read before anything is written. `bytes`
// must be a multiple of 4.
void Premultiply(const std::uint8_t* in, std::uint8_t* out, size_t bytes)
{
    for (size_t i = 0; i < bytes; i += 4)
    {
        unsigned a = in[i + 3];
        // Adding 127 rounds to the nearest value: 101 at alpha 128 gives 51, where plain division
        // would give 50.
        out[i] = static_cast<std::uint8_t>((in[i] * a + 127) / 255);
        out[i + 1] = static_cast<std::uint8_t>((in[i + 1] * a + 127) / 255);
        out[i + 2] = static_cast<std::uint8_t>((in[i + 2] * a + 127) / 255);
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
}

const char* GlString(GLenum name)
{
    const GLubyte* text = glGetString(name);
    // A std::string must not be built from a null pointer, so a missing answer becomes "?".
    return text ? reinterpret_cast<const char*>(text) : "?";
}
} // namespace

std::unique_ptr<GlesRenderBackend> GlesRenderBackend::Create(std::string& error)
{
    std::unique_ptr<GlesRenderBackend> backend(new GlesRenderBackend());
    // When Init fails halfway, the destructor releases whatever was already created.
    if (!backend->Init(error)) return nullptr;
    return backend;
}

bool GlesRenderBackend::Init(std::string& error)
{
    if (!glGetString(GL_VERSION))
    {
        error = "no current OpenGL ES context";
        return false;
    }
    driver = std::string(GlString(GL_VERSION)) + " (" + GlString(GL_RENDERER) + ")";
    GLuint vs = Compile(GL_VERTEX_SHADER, VERTEX_SHADER, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER, error);
    if (!fs)
    {
        glDeleteShader(vs);
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL keeps attached shaders until the program goes, so the handles can be given up now,
    // whether or not linking worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = std::string("shader program: ") + log;
        return false;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    positionAttribute = glGetAttribLocation(program, "aPosition");
    uvAttribute = glGetAttribLocation(program, "aUv");
    colorAttribute = glGetAttribLocation(program, "aColor");
    matrixUniform = glGetUniformLocation(program, "uViewProjection");
    samplerUniform = glGetUniformLocation(program, "uTexture");

    // One index buffer for the largest batch: quads 0-1-2, 2-3-0.
    std::vector<std::uint16_t> indices(BatchBuilder::MAX_QUADS * 6);
    for (std::uint32_t q = 0; q < BatchBuilder::MAX_QUADS; ++q)
    {
        // The last quad, 16383, starts at vertex 65532 and ends at 65535, the highest 16-bit
        // index. A larger MAX_QUADS would wrap around.
        auto base = static_cast<std::uint16_t>(q * 4);
        std::uint16_t quad[6] = {base,
                                 std::uint16_t(base + 1),
                                 std::uint16_t(base + 2),
                                 std::uint16_t(base + 2),
                                 std::uint16_t(base + 3),
                                 base};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Gets its storage in DrawPass, once the number of vertices is known.
    glGenBuffers(1, &vertexBuffer);

    // Sampling white leaves a quad's own colour unchanged, so plain quads can use the same shader
    // as textured ones.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

    // GL holds an error until it is asked for, so one check here covers the calls above.
    if (GLenum status = glGetError(); status != GL_NO_ERROR)
    {
        error = "GL error " + std::to_string(status) + " while setting up the renderer";
        return false;
    }
    return true;
}

// The context must still be current here. Entries without a handle do no harm, as GL ignores 0
// when deleting.
GlesRenderBackend::~GlesRenderBackend()
{
    for (auto& [id, uploaded] : textures)
        glDeleteTextures(1, &uploaded.handle);
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (program) glDeleteProgram(program);
}

void GlesRenderBackend::BeginFrame(glm::ivec2 size, Color clear)
{
    frameSize = size;
    current = {};
    glViewport(0, 0, size.x, size.y);
    // Without a depth test, later quads simply cover earlier ones, so the order of the quads
    // decides the picture.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // A scissor left on would also limit the clear below.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Gives the GL handle to bind for a texture id, uploading first if needed. Id 0 and ids of
// textures that no longer exist give the white texture.
unsigned GlesRenderBackend::Resolve(std::uint32_t textureId)
{
    if (textureId == 0) return whiteTexture;
    Texture* texture = Texture::Find(textureId);
    if (!texture) return whiteTexture;
    Uploaded& uploaded = textures[textureId];
    // Set before the early returns, so that a texture drawn from its cached copy also counts as
    // used.
    uploaded.lastUsed = frames;
    if (uploaded.handle && uploaded.version == texture->Version()) return uploaded.handle;
    if (texture->Width() > maxTextureSize || texture->Height() > maxTextureSize)
    {
        // Recording the version below limits this message to once per version instead of once per
        // draw.
        if (uploaded.version != texture->Version())
            Log::Error("[Renderer]: texture '" + texture->Name() + "' (" + std::to_string(texture->Width()) +
                       "x" + std::to_string(texture->Height()) + ") is larger than this GPU takes (" +
                       std::to_string(maxTextureSize) + "); drawn plain");
        uploaded.version = texture->Version();
        // An older copy that did fit stays in use.
        return uploaded.handle ? uploaded.handle : whiteTexture;
    }

    // Premultiplied, so that filtering never darkens transparent edges. A texture that can make its
    // pixels again hands them over and keeps no copy; the others are copied into the scratch.
    PixelBuffer taken;
    const std::uint8_t* upload = nullptr;
    if (texture->HasSource())
    {
        taken = texture->TakePixels();
        // Premultiplied in place, since this buffer belongs to the upload; the pixels in the other
        // branch stay the texture's own and must not change.
        Premultiply(taken.data(), taken.data(), taken.size());
        upload = taken.data();
    }
    else
    {
        std::span<const std::uint8_t> pixels = texture->Pixels();
        uploadScratch.resize(pixels.size());
        Premultiply(pixels.data(), uploadScratch.data(), pixels.size());
        upload = uploadScratch.data();
    }
    bool fresh = uploaded.handle == 0;
    if (fresh) glGenTextures(1, &uploaded.handle);
    glBindTexture(GL_TEXTURE_2D, uploaded.handle);
    GLint filter = texture->GetFilter() == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    // GL's default minifying filter expects mipmaps, and none are uploaded, so the filter must be
    // set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // ES 2 samples textures whose sides are not powers of two only with clamped edges, and trimmed
    // atlas pages can have any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // New storage is needed only for a new handle or a changed size; otherwise the existing
    // storage is overwritten.
    if (fresh || uploaded.width != texture->Width() || uploaded.height != texture->Height())
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, texture->Width(), texture->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, upload);
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->Width(), texture->Height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, upload);
    uploaded.version = texture->Version();
    uploaded.width = texture->Width();
    uploaded.height = texture->Height();
    return uploaded.handle;
}

// `batches` must index into this same `quads` list, and none may hold more quads than the index
// buffer covers.
void GlesRenderBackend::DrawPass(const std::vector<QuadCommand>& quads,
                                 const std::vector<RenderBatch>& batches, const glm::mat4& viewProjection)
{
    ++current.passes;
    if (quads.empty()) return;

    // Four vertices per quad, in the order of `quads`, so quad q starts at vertex q * 4.
    vertices.resize(quads.size() * 4);
    for (size_t q = 0; q < quads.size(); ++q)
    {
        const QuadCommand& quad = quads[q];
        std::uint32_t color = PremultipliedRgba8(quad.color);
        for (int corner = 0; corner < 4; ++corner)
            vertices[q * 4 + corner] = {quad.positions[corner].x, quad.positions[corner].y,
                                        quad.uvs[corner].x, quad.uvs[corner].y, color};
    }

    glUseProgram(program);
    glUniformMatrix4fv(matrixUniform, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(samplerUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // The source is already multiplied by its alpha, so it is added whole: half-transparent red
    // over white gives (0.5, 0, 0) + 0.5 * (1, 1, 1) = (1, 0.5, 0.5).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    size_t bytes = vertices.size() * sizeof(Vertex);
    if (vertices.size() > vertexCapacity)
    {
        // Growing at least twofold keeps reallocations rare: from 400, a need of 500 gives 800,
        // and a need of 1000 gives 1000.
        vertexCapacity = std::max(vertices.size(), vertexCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glEnableVertexAttribArray(static_cast<GLuint>(positionAttribute));
    glEnableVertexAttribArray(static_cast<GLuint>(uvAttribute));
    glEnableVertexAttribArray(static_cast<GLuint>(colorAttribute));

    for (const RenderBatch& batch : batches)
    {
        // Resolve may bind a texture itself while uploading, so the batch's texture is bound after
        // it returns.
        glBindTexture(GL_TEXTURE_2D, Resolve(batch.texture));
        // Pointing the attributes at the batch's first vertex stands in for a base vertex.
        auto offset = static_cast<std::uintptr_t>(batch.first) * 4 * sizeof(Vertex);
        auto at = [offset](size_t field) { return reinterpret_cast<const void*>(offset + field); };
        glVertexAttribPointer(static_cast<GLuint>(positionAttribute), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              at(offsetof(Vertex, x)));
        glVertexAttribPointer(static_cast<GLuint>(uvAttribute), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              at(offsetof(Vertex, u)));
        // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
        glVertexAttribPointer(static_cast<GLuint>(colorAttribute), 4, GL_UNSIGNED_BYTE, GL_TRUE,
                              sizeof(Vertex), at(offsetof(Vertex, color)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++current.drawCalls;
    }
    current.quads += static_cast<int>(quads.size());
}

void GlesRenderBackend::EndFrame()
{
    // An offscreen surface is never swapped: without a flush the driver keeps every frame's
    // commands, and a copy of each buffer they use, until the pixels are read.
    glFlush();
    lastFrame = current;
    // Searching for unused textures every 120 frames keeps the cost off most frames.
    if (++frames % 120 == 0) ReleaseDeadTextures();
}

void GlesRenderBackend::ReleaseDeadTextures()
{
    // Gone, or not drawn for a while and able to make its pixels again (a background of another
    // level): the GPU copy goes, and the pixels are made again if the texture comes back.
    for (auto it = textures.begin(); it != textures.end();)
    {
        Texture* texture = Texture::Find(it->first);
        // A live texture without a source keeps its GPU copy however long it goes undrawn.
        if (texture && (!texture->HasSource() || frames - it->second.lastUsed < UNUSED_FRAMES_KEPT))
        {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.handle);
        // Erasing invalidates the iterator, so the loop goes on from the one returned.
        it = textures.erase(it);
    }
}

// Gives the last frame's pixels with the top row first. On failure `rgba` is left untouched.
bool GlesRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string& error)
{
    if (frameSize.x <= 0 || frameSize.y <= 0)
    {
        error = "no frame has been drawn";
        return false;
    }
    size = frameSize;
    const size_t rowBytes = static_cast<size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * size.y);
    // Rows are whole 4-byte pixels, so this alignment adds no gaps between them.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (GLenum status = glGetError(); status != GL_NO_ERROR)
    {
        error = "glReadPixels failed (GL error " + std::to_string(status) + ")";
        return false;
    }
    rgba.resize(bottomUp.size());
    for (int row = 0; row < size.y; ++row)
        std::memcpy(&rgba[row * rowBytes], &bottomUp[(size.y - 1 - row) * rowBytes], rowBytes);
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255; // the screen is opaque
    return true;
}

} // namespace Orchardine::Platform
