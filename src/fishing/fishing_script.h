// The angler in a fishing location: walking and turning, aiming and casting, the float's
// flight, the paid-out line, winding, the reel's drag, pulling the tackle out, snags, cutting
// the line, the arm that holds the rod, the rod's bend and the reel controls.
#pragma once

#include <string>
#include <vector>

#include "fishing/fishing_links.h"
#include "fishing/fishing_types.h"
#include "platform/character_controller.h"
#include "platform/line_rope.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/render.h"

class FishManager;
class ActiveEqupment;
class LineTensonBar;
class AimReach;

class FishingScript : public Behaviour {
 public:
  // ---- settings
  float RotateSpeed = 5;
  float WalkingSpeed = 0.1f;
  float fishingHandSpeed = 1;
  float throwMaxRange = 20;  // longest aiming ray from the view, metres; the equipped rod's cast range replaces it
  int aimLayerMask = Physics::DefaultRaycastLayers;  // what the aiming ray can hit

  // ---- scene references
  Ref<Joystick> joystic;
  Ref<GameObject> realUI;          // the reel controls
  Ref<Slider> breakSlider;         // the drag, 0..1; its object carries an AudioSource
  Ref<GameObject> upperarmBone;    // the arm holding the rod
  Ref<GameObject> floatPointRope;  // end of the line: float or lure, Rigidbody and box trigger
  Ref<GameObject> lurePointContainer;  // hook/lure holder below it: Rigidbody, AudioSource
  Ref<GameObject> linePoint;       // where the line leaves the rod ("LinePoint")
  Ref<GameObject> lineRodAttach;   // the rod tip ("Attach")
  std::string ThrowCurrsor = "ThrowCurrsor";  // template of the aiming cursor
  std::string RollCurrsor = "RollCurrsor";    // template of the winding cursor
  Ref<GameObject> throwButton;     // the cast button, moved over the aimed point
  Ref<GameObject> floatContainer;  // with the float Animator ("FloatBehaviour")
  std::string waterFishFx = "WaterFishFx";    // template of the fish splash
  std::string waterWaveFx = "WaterWaveFx";    // template of the water ring
  Ref<GameObject> podbierak;       // the landing net
  Ref<GameObject> handsFishView;   // the fish-in-hands view
  std::vector<Ref<MeshRenderer>> HandRightRenderer;
  Ref<Text> DistanceObject;        // cast distance text
  Ref<LineTensonBar> lineBar;
  Ref<LineRope> lineRope;
  Ref<FishManager> fishManager;
  Ref<ActiveEqupment> activeEqupment;
  Ref<SteeringWheel> steeringWheel;  // the reel handle, on the angler object
  Ref<AimReach> aimReach;            // the reach ring and out-of-reach marker (may be absent)

  // ---- state
  FishingMode Mode = FishingMode::Idle;
  FishingMethod Method = FishingMethod::Float;
  Vec3 throwPoint;
  bool isTrowFly = false;
  bool isFishingMode = false;
  bool isCast = false;
  bool isBlockRotation = false;
  bool isBlockThrow = false;
  float RotationAngle = 0, rightLeftAngle = 0, upDownAngle = 0;
  float rod_bend_by_throw = 0, rod_bend_by_throw_dir = 0;
  float rod_bend_by_fish = 0, rod_bend_by_fish_dir = 0;
  float virtual_rope_lenght = 0;
  float line_strenght = 1;
  float startLineLenght = 0;
  int startLineSegments_1 = 0, startLineSegments_2 = 0;
  float startLineDiameter = 0;
  bool isRopeUpdate = false;
  float ropeUpdateTime = 0;
  bool isPlayerCollide = false;
  Vec3 tempLastPosition;
  Vec3 colideBoatPointTerrain;
  Ref<GameObject> currentThrowUiCurrsor, currentRollCurrsor;
  // The line is snagged on the bottom; one value for every angler.
  static bool isZaczep;

  // ---- operations
  void ThrowRod();              // the cast button: cast at throwPoint
  void SetIsThrow();            // the float starts flying
  void SetToIdle();             // ends a retrieve
  void PulledRod();             // lifts the tackle out of the water
  void CutLineManual();         // the cut-line button
  bool ZaczepControler();       // resolves a snag; true when tackle was lost
  void CutFishOut();            // the line broke under a fish
  void PulledRodPodbierak();    // one landing-net step
  float GetLineDiffrent() const;  // float-to-tip distance minus the paid-out line
  void SmoothLook(const Vec3& destPoint);
  void ResetHands();            // arm, line and bars back to rest
  void ResetBendRod();          // fish bends and the rod's bend cleared
  void ResetLineLenght();       // line section 1 back to its rest length
  void HideShowRightHand(bool visible);
  void ShowHideJoystick(bool val);
  void ShowHideUIreal(bool val);
  void DrawThrowUICurrsor(const Vec3& throw_point);
  void DestroyThrowUICurrsor();
  void DrawRollCurrsor();
  void DestroyRollCurrsor();
  void SetRopeDiameter(float diameter);
  void RestartRopeDiameter();
  void SetRopeSegmentsLink(int node1, int node2);
  void RestartRopeSegmentsLink();
  void RegenerateRope();
  void AddWaterCircleFx(const Vec3& position, float max_size);
  bool AddWaterCircleFxOnce(const Vec3& position, float max_size);
  // The fight's feed of the tension bar and the rod's bend, then the bend itself.
  void AiRodBending();
  void RodBending();

  // Height of the object tagged "Water" (0 without one).
  float WaterHeight() const;
  // The float animation's "FloatBehaviour", and the animator itself (may be null).
  void SetFloatBehaviour(int v);
  Animator* floatAnimator() const;
  // The drag slider's value (1 without a slider).
  float dragValue() const;
  // Whether the landing net is shown / lies in the water.
  bool podbierakShown() const;
  bool podbierakInUse() const;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override;

 private:
  void FindReferences();
  void Throw();
  // The aiming ray through the pointer: a hit within the rod's reach of the view.
  bool AimRaycast(const Ray& ray, RaycastHit& hit) const;
  // The reach ring while aiming, and the limit marker when the touch is on water past it.
  void ShowReach(const Ray& ray, bool inReach);
  void PlaceThrowButton(const Vec3& aimedOnScreen);
  void PlayerController();
  void ControlIdleWalking();
  void ControlFishing();
  void UpdateBarShown();
  void EnableTaggedCamera(const std::string& tag, bool on);
  void UseUp(const std::string& type, int amount);
  Rigidbody* floatBody() const;
  Rigidbody* lureBody() const;
  Vec2 joystickAxes() const;
  bool joystickHeld() const;
  Vec2 joystickFlick() const;
  float reelVelocity() const;
  bool reelHeld() const;
  bool joystickShown_ = true;
  bool realUIShown_ = true;
};
