#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float gamma;
    float contrast;
};

layout(binding = 1) uniform sampler2D source1;

void main()
{
    vec3 c = pow(texture(source1, qt_TexCoord0).rgb, vec3(1.0 / gamma));
    fragColor = vec4(1.0 / (1.0 + exp(-contrast * (c - 0.5))), qt_Opacity);
}
