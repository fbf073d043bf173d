#include "platform/render/GLProgram.h"

#include <epoxy/gl.h>

#include "platform/render/GLShaders.h"

namespace platform {

namespace {
GLuint Compile(GLenum type, const std::string& prefix, const char* body, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* parts[2] = {prefix.c_str(), body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error += log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GLProgram::GLProgram(const char* vs, const char* fs, bool gles, std::string& error) {
    const std::string prefix = GLShaders::Prefix(gles);
    GLuint v = Compile(GL_VERTEX_SHADER, prefix, vs, error);
    GLuint f = Compile(GL_FRAGMENT_SHADER, prefix, fs, error);
    if (v == 0 || f == 0) {
        if (v != 0)
            glDeleteShader(v);
        if (f != 0)
            glDeleteShader(f);
        return;
    }
    m_id = glCreateProgram();
    glAttachShader(m_id, v);
    glAttachShader(m_id, f);
    glBindAttribLocation(m_id, 0, "aPos");
    glBindAttribLocation(m_id, 1, "aNormal");
    glBindAttribLocation(m_id, 2, "aUv");
    glBindAttribLocation(m_id, 3, "aColor");
    glBindAttribLocation(m_id, 4, "aJoints");
    glBindAttribLocation(m_id, 5, "aWeights");
    glLinkProgram(m_id);
    // A shader attached to a program lives as long as the program, deleted or not, and the
    // driver keeps its compiled form (Mesa: a few hundred kB of compiler IR a shader) next to
    // the linked program's; the linked program needs neither.
    glDetachShader(m_id, v);
    glDetachShader(m_id, f);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        char log[2048] = {};
        glGetProgramInfoLog(m_id, sizeof log, nullptr, log);
        error += log;
        glDeleteProgram(m_id);
        m_id = 0;
    }
}

GLProgram::~GLProgram() {
    if (m_id != 0)
        glDeleteProgram(m_id);
}

void GLProgram::Use() const {
    glUseProgram(m_id);
}

int GLProgram::Uniform(const char* name) const {
    for (const Location& l : m_locations) {
        if (l.name == name)
            return l.location;
    }
    const int location = glGetUniformLocation(m_id, name);
    m_locations.push_back({name, location});
    return location;
}

}  // namespace platform
