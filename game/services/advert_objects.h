#pragma once
// The advert objects as the main scene holds them: "ADManager" (the bridge, kept across scene
// loads), "ADController", and "AndroidCallBack", the object the SDK addresses its messages to.
// Created in that order, so the bridge exists when the others start.
class ADMananger;
class ADController;

struct AdvertObjects {
  ADMananger* bridge = nullptr;
  ADController* controller = nullptr;
};

AdvertObjects BuildAdvertObjects();
