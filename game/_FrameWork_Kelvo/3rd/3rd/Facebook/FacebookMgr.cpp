#include "_FrameWork_Kelvo/3rd/3rd/Facebook/FacebookMgr.h"
